// Launcher logic is added here.

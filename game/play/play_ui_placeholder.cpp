// The play window is added here.

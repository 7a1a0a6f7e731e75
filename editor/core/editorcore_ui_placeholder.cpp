// The editor window is added here.

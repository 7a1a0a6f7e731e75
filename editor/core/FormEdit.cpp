// placeholder until the window is written

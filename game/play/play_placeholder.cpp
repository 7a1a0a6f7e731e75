// Game engine is added here.

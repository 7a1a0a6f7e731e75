// Editor tools logic is added here.

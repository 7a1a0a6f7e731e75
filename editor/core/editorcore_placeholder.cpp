// Editor logic is added here.

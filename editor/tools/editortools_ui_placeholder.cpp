// Tool windows are added here.

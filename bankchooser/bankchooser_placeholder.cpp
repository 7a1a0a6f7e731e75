// Bank chooser rules are added here.

// The module model.

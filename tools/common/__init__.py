"""Python code the tools share."""

"""The mutation pass of tools/mutate.py, one job a module: the list and where each mutant
applies (mutants), the copy of the sources (tree), the build and the tests (runner), the
summary (report)."""

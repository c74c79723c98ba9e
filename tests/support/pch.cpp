// The target that holds the tests' precompiled headers needs one source.

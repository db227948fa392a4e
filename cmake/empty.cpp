// Keeps a library valid while a subsystem has no files yet.

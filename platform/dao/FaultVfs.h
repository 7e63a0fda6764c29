#pragma once
// A thin VFS over SQLite's own that asks the fault-injection seam before
// every write and sync, so tests can break a database save half-way.
// Every connection of the database layer opens through it.

// Registers the VFS once and returns its name.
const char* AfxDaoFaultVfsName();

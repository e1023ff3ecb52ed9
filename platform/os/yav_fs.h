// Folder and file-commit operations whose semantics differ between Windows and POSIX.
// Paths are narrow texts: on Windows in the ANSI code page, elsewhere passed through as bytes.
#pragma once
#include <cstdio>
#include <string>

namespace yavos {

#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// Creates one folder. True when it was created or already exists as a folder.
bool MakeDirectory(const char* path);

// Pushes what was written to an open stream down to the disk (fflush, then fsync or _commit).
bool CommitFile(std::FILE* f);

// Moves source over target in one step, replacing target when it exists, so that a reader
// sees either the old or the new content. False when it failed; target is then unchanged.
bool MoveFileOver(const char* source, const char* target);

// True when the path names an existing file or folder.
bool PathExists(const char* path);

// The folder, with its trailing separator, of the program or library file that holds the
// given code address (a library finds its own folder this way). Empty when it cannot tell.
std::string ModuleFolderOf(const void* address);

}  // namespace yavos

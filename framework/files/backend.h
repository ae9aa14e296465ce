// What a backend supplies to the files subsystem: the system's calls on paths and files, one step
// each. The core (currentfolder.cpp, file.cpp, fileio.cpp, modulefile.cpp, ownedfile.cpp,
// pathname.cpp, settingsfolder.cpp) decides how they are put together: what is read and how much
// of it, when a file is replaced, rewritten in place or left alone, how a file written aside is
// named, how a path is cut to a buffer. Paths are UTF-8.
#pragma once

#include "framework/base/platformtypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- Paths and folders ------------------------------------------------------------------------

// The characters that end a part of a path, the one the system writes itself first: "/"
// everywhere, and on Windows "\" before it.
std::string_view PathSeparators();

// Whether the system takes names that differ only in the case of ASCII letters for one name.
bool NamesIgnoreCase();

// The line end of the platform's text files, for a file that has none of its own yet: LF on
// POSIX systems, CR LF on Windows.
std::string_view TextLineEnd();

// The full path of the running program; empty when the system does not tell it.
std::string ProgramPath();

// The program's arguments, its name first, in UTF-8, where the system gives them in a form other
// than the C run-time's argv (on Windows the wide command line); nothing where argv is the
// system's own.
std::optional<std::vector<std::string>> ProgramArguments();

// The folders the system installs programs into (on Windows the Program Files folders); none
// where it has no such folder.
std::vector<std::string> ProgramFolders();

// The process's current folder; empty when the system does not tell it.
std::string CurrentFolder();

// The folder of this user's program settings, as the platform names it (on Windows the roaming
// application data folder, elsewhere the XDG configuration folder); empty when the user has none.
std::string UserConfigurationFolder();

// Tries to make the one folder `folder`, private to the user where the system has such rights.
// Whether it exists afterwards is for the caller to ask: a folder that is there already, a drive
// or the share of a network path cannot be made, and need not be.
void MakeFolder(const std::string& folder);

// Whether anything has the name `path`: a file, a folder, even a link that leads nowhere.
bool NameExists(const std::string& path);

// The file a path finally names, past any symbolic links the system leaves to the caller: the
// path itself where there are none, or where the system follows links on its own. Nothing when a
// link cannot be read, the chain is longer than the system's own limit, or a link is one that
// the system's protection of shared folders would not let this process follow (on Linux, a link
// in a sticky folder that anyone may write, owned neither by the folder's owner nor by us), or
// one that another user made leads to a file not of that user's.
std::optional<std::string> ResolveLinks(std::string path);

// Whether opening `name`, the system following its links under its own protection, reaches the
// file `file` was read as; true where the system keeps nothing to compare.
bool NameLeadsTo(const std::string& name, const FileStatus& file);

// The size of the regular file at `path`; nothing for a missing file, a folder or a device.
std::optional<std::uint64_t> SizeOfRegularFile(const std::string& path);

// ---- CFile's reads: a descriptor of the C run-time, read as it is, in binary ---------------

// A descriptor for reading `path` (never null), or -1 with the system's error number in `error`.
// With `denyWrite`, others may not write to the file while it is open.
int OpenForReading(const char* path, bool denyWrite, int& error);

// Reads up to `count` bytes: how many, 0 at the end of the file, or -1 with the system's error
// number in `error`. An interrupted read is tried again.
long ReadSome(int descriptor, void* buffer, unsigned count, int& error);

// The file's length; 0 when the system does not tell it.
std::uint64_t LengthOf(int descriptor);

// The state of the open file; nothing when the system does not tell it.
std::optional<FileVersion> VersionOf(int descriptor);

void CloseDescriptor(int descriptor);

// ---- Whole files ------------------------------------------------------------------------------

// A file the backend holds open for the core (its descriptor, its handle). The backend makes it
// in the calls below and frees it in CloseFile; the core only hands it back.
struct OpenedFile;

// The lock our writers of one file take (see TryLockFile); the backend makes it and frees it in
// UnlockFile, the core only hands it back.
struct FileLock;

// Why OpenRegularFile opened nothing.
enum class NotOpened {
    missing,        // nothing has that name, nor a folder on the way
    unusable,       // not a regular file, no access, or a cut-off rewrite that cannot be finished
    rewritePending, // a writer died part way through rewriting it: finish that under the lock
};

// Opens the file at `path` for reading, shared with any other reader or writer; nullptr when it
// cannot, with `why`. Only a regular file is opened: a FIFO or device could block or never end.
// A backend that rewrites files in place first finishes a rewrite of this one that a writer's
// death cut off (see RewriteInPlace), but only under `lock`, the lock of `path`: no live writer
// is part way through then. Without the lock such a file is not opened (rewritePending), for
// the core to take the lock and ask again.
OpenedFile* OpenRegularFile(const std::string& path, const FileLock* lock, NotOpened& why);

// Creates the file `path` for writing; nullptr when it cannot, with `nameTaken` telling whether
// that was because something has the name already. Never opens what is there, a link planted
// under the name included. With `privateToOwner`, no one but its owner may open it (where the
// system has such rights) until it is given other rights: a file made to replace another, whose
// content the other's rights may keep from some, or one that holds such content; else it has the
// rights the system gives a new file.
OpenedFile* CreateNewFile(const std::string& path, bool privateToOwner, bool& nameTaken);

// What the system says of the open file now; nothing when it says nothing.
std::optional<FileStatus> StatusOf(OpenedFile& file);

// Reads up to `count` bytes from where the last read ended: how many, 0 at the end of the file,
// nothing on an error. An interrupted read is tried again.
std::optional<std::size_t> ReadFrom(OpenedFile& file, char* buffer, std::size_t count);

// Writes all of `bytes`, retrying short writes; false on any error (a full disk among them).
bool WriteAll(OpenedFile& file, std::string_view bytes);

// Puts what was written on the disk itself, so that it survives a crash.
bool FlushToDisk(OpenedFile& file);

// Closes and frees the file; false when the system reports an error (a late write error shows
// up only here).
bool CloseFile(OpenedFile* file);

// What made the last failing call of this thread on a file fail, as far as the core tells causes
// apart. ForgetFailure makes the answer `other` until a call fails.
enum class FileFailure { other, noSpace, tooLarge };
void ForgetFailure();
FileFailure LastFailure();

// Gives the new file `file` what it must keep of the file `old` it is about to replace, where
// the backend does that before the replacement (on POSIX systems its owner, permissions, ACL
// and other extended attributes).
// False when it cannot: a replacement that could not be handed back to its owner is not put in
// place.
bool TakeOverOwnership(OpenedFile& file, const FileStatus& old);

// Puts the file at `temporaryPath` in the place of `path` all at once, so that a reader finds
// the old file or the new one, never a part, and the change survives a crash. `replacing` says
// whether a file is there; where the system can, the new file keeps what the old one had (its
// attributes, its security). False when it cannot; both files are then as they were.
bool PutInPlace(const std::string& temporaryPath, const std::string& path, bool replacing);

void RemoveFile(const std::string& path);

// ---- What dead writers left -------------------------------------------------------------------

// The names in the folder `folder`, "." and ".." left out; none when it cannot be read.
std::vector<std::string> NamesInFolder(const std::string& folder);

// Whether a process numbered `number` (as CurrentProcessNumber numbers them) runs on this
// machine now; true when the system does not tell.
bool IsProcessRunning(std::uint64_t number);

// Removes the file at `path` only if it is a regular file (a link there is neither followed nor
// removed) of this user's, unchanged for at least `unchangedFor` seconds; else leaves it.
void RemoveAbandonedFile(const std::string& path, std::int64_t unchangedFor);

// A number for this process that no other running process has, to tell its files apart.
std::uint64_t CurrentProcessNumber();

// ---- Who may write --------------------------------------------------------------------------

// Whether the system lets this process write the file at `path` (beyond the read-only flag of
// FileStatus, which the core checks); true where the system has nothing more to tell.
bool MayWrite(const std::string& path);

// Whether the folder of `path` may take a new file, where the backend tells that beforehand: on
// POSIX systems, a folder that grants writing to nobody takes none, not even from a process
// whose privileges would let it. True where the trying alone tells.
bool MayAddFileBeside(const std::string& path);

// Whether the existing file at `path` opens for writing now; nothing is changed.
bool CanOpenToWrite(const std::string& path);

// ---- One writer at a time -------------------------------------------------------------------

// Tries once, without waiting, to take the lock that every writer of ours holds on the file at
// `path` (which may be missing) from reading it to the end of writing it: nullptr when another
// holder has it, in this process or in another. The lock stays with its holder across a
// replacement of the file, and a file with several names is locked under each of them. What the
// system cannot lock at all (a file system without locks) is left out, so that writing there
// still goes on as it would alone; the lock goes with its holder's death.
FileLock* TryLockFile(const std::string& path);

void UnlockFile(FileLock* lock);

// ---- Rewriting in place -----------------------------------------------------------------------

// Whether this backend rewrites files where they are at all. One that does keeps a record of
// each rewrite first, so that a crash part way leaves the old file or the new one to the next
// reader; one that cannot make that safe rewrites nothing in place.
bool RewritesInPlace();

// Whether RewriteInPlace could go through now, as far as the backend can find out without
// changing anything (where it keeps records, whether one could be kept).
bool CanRewriteInPlace();

// Rewrites the file at `path` where it is, from `oldBytes`, what it held when read (`old`), to
// `newBytes`, under the file's lock (see TryLockFile). Just before it writes, it compares the
// whole file with `oldBytes` once more, so that a change made meanwhile by someone who does not
// take our lock (an editor saving in place) is left as it is. False when it cannot or may not;
// the file then holds the old bytes (or that other change), or, after a failure that could not
// be undone, is made whole by the next OpenRegularFile under the lock.
bool RewriteInPlace(const std::string& path, std::string_view oldBytes, std::string_view newBytes,
                    const FileStatus& old);

} // namespace platform

// A file's extended attributes, its POSIX ACL among them (system.posix_acl_access), read from
// one open file and given to another, so that a file replaced by a new one keeps them.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ExtendedAttribute {
    std::string name;
    std::string value;
};

// Every extended attribute of the open file `fd` that this process may read, in the order the
// system lists them: none on a file system without any. Nothing when the system fails to tell.
std::optional<std::vector<ExtendedAttribute>> ExtendedAttributesOf(int fd);

// Makes the open file `fd` carry exactly `attributes`: each set where it differs, and any other
// the file was given on creation (a folder's default ACL) removed. False when the system refuses
// one; the file may then carry some of them.
bool GiveExtendedAttributes(int fd, const std::vector<ExtendedAttribute>& attributes);

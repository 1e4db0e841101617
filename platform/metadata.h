// How a host entry's permissions, extended attributes and time appear as DOS attributes and stamps.
// Private to the drives.
#pragma once

#include <ctime>
#include <string>

#include "platform/files.h"
#include "platform/host_disk.h"

namespace machine::storage {

// A file is read-only when its owner may not write it. That holds for root too.
bool isReadOnly(const Status& status);

Attributes attributesOf(const std::string& absolutePath, const Status& status);
Attributes attributesOf(int descriptor, const Status& status);
// Reads an extended attribute of the entry `name` in the open folder, itself never followed, as lgetxattr
// does; `absolutePath` serves a host that cannot look relative to a folder. A full path would cost the host
// a walk from its root at every entry of a large folder.
ssize_t readAttributeAt(int folder, const std::string& name, const std::string& absolutePath,
                        const char* attribute, void* value, std::size_t size);
// The same for the DOS attributes.
Attributes attributesAt(int folder, const std::string& name, const std::string& absolutePath,
                        const Status& status);
// Returns false and sets errno. A host without extended attributes can keep only the read-only bit: hiding
// fails there, and the archive bit stays as it is.
bool storeAttributes(int descriptor, const Status& status, Attributes attributes);

FileStamp stampOf(std::time_t time);
std::time_t timeOf(FileStamp stamp);

}  // namespace machine::storage

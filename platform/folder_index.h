// Which host entry each 8.3 name of a folder stands for, remembered from one call to the next.
// Private to the drives.
#pragma once

#include <string>
#include <vector>

#include "platform/host_disk.h"

namespace machine::storage {

// An open folder of a volume.
struct Folder {
    Volume volume;
    std::string path;                      // on the host, from the volume's root
    std::shared_ptr<const Handle> handle;  // null for the root, which the volume holds
    mutable bool indexChecked = false;     // its index has been found up to date during this call

    int descriptor() const { return handle ? handle->get() : volume.root->get(); }
    std::string absolutePath() const;
};

struct NamePair {
    std::string dos;
    std::string host;
};

// The host name of an entry, whose own status (not that of a link's target) is filled in.
Result<std::string> lookUp(const Folder& folder, const std::string& dosName, Status& status);
// What lookUp would answer, as far as is known without asking the host; else empty.
std::string rememberedName(const Folder& folder, const std::string& dosName);
std::string rememberedName(const std::string& absolutePath, const std::string& dosName);
// Every entry, whether it can be listed or not, in no order.
Result<std::vector<NamePair>> allNames(const Folder& folder);

// Counts the readings of folders; between two of them no name comes to mean another entry unless we change
// it.
unsigned readingsSoFar();
// Counts the readings and our own changes of any folder's index: while it stays, every name found in an
// index still holds.
unsigned changesSoFar();

// While a burst of calls lasts (files::Burst), the listing of a folder of a fixed drive that has been found
// up to date is taken to change only through our own calls, so a name that it lacks is absent without asking
// the host. A name that the host then refuses as taken ends that trust for its folder.
void beginTrust();
void endTrust();

// Surrounds a change that we make to a folder, so that it need not be read again.
class FolderChange {
public:
    explicit FolderChange(const Folder& folder);
    // With an empty DOS name the entry gets the one that its host name earns.
    void added(const std::string& dosName, const std::string& hostName);
    void removed(const std::string& dosName);
    // The host refused a name as taken: what we know of the folder is not all there is.
    void refused();

private:
    const Folder& folder_;
    bool wasCurrent_;
};

}  // namespace machine::storage

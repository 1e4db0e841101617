// An entry's DOS name follows from its host name alone, unless a neighbour holds that name already. Then the
// newer entry takes a further alias, which is pinned to it in an extended attribute, so that it stays when
// the neighbour goes. Where nothing can be pinned, it stays at least as long as the program runs.
#include "platform/folder_index.h"

#include <fcntl.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <unordered_map>

#include "platform/aliases.h"
#include "platform/codepage.h"
#include "platform/metadata.h"

namespace machine::storage {
namespace {

constexpr char pinAttribute[] = "user.navro.alias";     // "ALIAS/host name", void once the host renames it
constexpr char pinsAttribute[] = "user.navro.aliases";  // on a folder: some entry has a pin
constexpr std::size_t mostIndexes = 4096, smallFolder = 100;

// The host names of a folder by DOS name. The pairs lie side by side in one array, in the order of the
// listing once the folder has been read, and new names follow at its end; a small table of numbers finds a
// name's place. A copy asks for each name in the order of the listing, so the next pair after the one last
// found is tried first, and mostly it is the one: walking the array in order keeps the processor's cache
// ahead of the asking.
class Names {
public:
    Names() = default;
    explicit Names(std::size_t expected) { reserve(expected); }

    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    void clear() { *this = Names(); }
    void reserve(std::size_t expected) {
        pairs_.reserve(expected);
        if (slots_.size() < 2 * expected) rebuild(2 * expected);
    }

    const NamePair* find(std::string_view dosName) const {
        if (hint_ < pairs_.size() && !dosName.empty() && pairs_[hint_].dos == dosName)
            return &pairs_[hint_++];
        const std::size_t place = placeOf(dosName, hashOf(dosName));
        if (!holds(place)) return nullptr;
        hint_ = slots_[place].pair + 1;
        return &pairs_[slots_[place].pair];
    }
    bool contains(std::string_view dosName) const { return find(dosName) != nullptr; }

    // Adds the pair unless the DOS name is taken: the pair that holds it, and whether it was added.
    std::pair<const NamePair*, bool> tryEmplace(std::string dosName, std::string hostName) {
        if (slots_.size() < 2 * (pairs_.size() + 1)) {
            if (2 * live_ >= pairs_.size())
                grow();
            else
                rebuild(4 * (live_ + 1));
        }
        const std::uint32_t hash = hashOf(dosName);
        const std::size_t place = placeOf(dosName, hash);
        if (holds(place)) return {&pairs_[slots_[place].pair], false};
        slots_[place] = {hash, static_cast<std::uint32_t>(pairs_.size())};
        pairs_.push_back({std::move(dosName), std::move(hostName)});
        ++live_;
        return {&pairs_.back(), true};
    }
    void assign(const std::string& dosName, const std::string& hostName) {
        const auto [pair, added] = tryEmplace(dosName, hostName);
        if (!added) pairs_[pair - pairs_.data()].host = hostName;
    }
    void erase(std::string_view dosName) {
        const std::size_t place = placeOf(dosName, hashOf(dosName));
        if (!holds(place)) return;
        NamePair& pair = pairs_[slots_[place].pair];
        pair.dos.clear();  // a gap, which the next rebuilding closes
        pair.host.clear();
        slots_[place].pair = gone;
        --live_;
    }

    // Each pair, gaps left out.
    template <class Each>
    void forEach(Each each) const {
        for (const NamePair& pair : pairs_)
            if (!pair.dos.empty()) each(pair);
    }
    // In the order of the listing, which is that of the DOS names.
    void sort() {
        std::erase_if(pairs_, [](const NamePair& pair) { return pair.dos.empty(); });
        std::ranges::sort(pairs_, {}, &NamePair::dos);
        rebuild(slots_.size());
    }

private:
    static constexpr std::uint32_t vacant = UINT32_MAX, gone = UINT32_MAX - 1;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t pair = vacant;
    };

    bool holds(std::size_t place) const { return place < slots_.size() && slots_[place].pair < gone; }
    static std::uint32_t hashOf(std::string_view name) {
        std::uint64_t hash = 14695981039346656037u;
        for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }
    // The slot of the name, or the empty one where it would go. A gap is passed over: names after it may
    // have been placed while it was still taken.
    std::size_t placeOf(std::string_view dosName, std::uint32_t hash) const {
        if (slots_.empty()) return 0;
        const std::size_t mask = slots_.size() - 1;
        std::size_t place = hash & mask, free = slots_.size();
        for (;; place = (place + 1) & mask) {
            const Slot& slot = slots_[place];
            if (slot.pair == vacant) return free != slots_.size() ? free : place;
            if (slot.pair == gone) {
                if (free == slots_.size()) free = place;
            } else if (slot.hash == hash && pairs_[slot.pair].dos == dosName) {
                return place;
            }
        }
    }
    // Four times the slots, each name placed anew by the hash that it keeps.
    void grow() {
        std::vector<Slot> slots(std::max<std::size_t>(16, 4 * slots_.size()));
        const std::size_t mask = slots.size() - 1;
        for (const Slot& slot : slots_) {
            if (slot.pair >= gone) continue;
            std::size_t place = slot.hash & mask;
            while (slots[place].pair != vacant) place = (place + 1) & mask;
            slots[place] = slot;
        }
        slots_ = std::move(slots);
    }
    // Room for `wanted` slots, a power of two, with the gaps of the array closed.
    void rebuild(std::size_t wanted) {
        std::erase_if(pairs_, [](const NamePair& pair) { return pair.dos.empty(); });
        std::size_t count = 16;
        while (count < wanted || count < 2 * pairs_.size()) count *= 2;
        slots_.assign(count, {});
        for (std::uint32_t n = 0; n < pairs_.size(); ++n) {
            const std::uint32_t hash = hashOf(pairs_[n].dos);
            std::size_t place = hash & (count - 1);
            while (slots_[place].pair != vacant) place = (place + 1) & (count - 1);
            slots_[place] = {hash, n};
        }
        live_ = pairs_.size();
        hint_ = 0;
    }

    std::vector<NamePair> pairs_;
    std::vector<Slot> slots_;
    std::size_t live_ = 0;
    mutable std::size_t hint_ = 0;
};

struct Version {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{}, changed{};

    bool sameFolder(const Version& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const Version& other) const {
        return sameFolder(other) && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct Index {
    Names hostNames;  // by DOS name
    Version version;
    // Somebody else's change may have left the version as it is: it fell in the same tick, or beside ours.
    bool doubtful = true;
    unsigned trustedIn = 0;  // the burst in which it is taken as the folder itself
};

std::unordered_map<std::string, Index> indexes;  // by absolute host path
Allowance rereading;
unsigned readings = 0, changes = 0;
unsigned trustingBurst = 0, burstsSoFar = 0;

bool trusted(const Index* index) {
    return index && trustingBurst != 0 && index->trustedIn == trustingBurst;
}

// An index found up to date during a burst.
void trustIfBursting(const Folder& folder, Index& index) {
    if (trustingBurst != 0 && drives::kind(folder.volume.drive) == drives::Kind::fixed)
        index.trustedIn = trustingBurst;
}

// Our own changes during a burst leave the version unknown, so the first look after the burst reads the
// folder again.
void forgetVersion(Index& index) {
    index.version = {index.version.device, index.version.inode};
}

// The indexes last reached, by the opening of their folder, which holds its host path for as long as it
// lives: a burst of calls asks after the same two folders at every file, and need not build and hash their
// paths each time. The weak reference keeps the opening's place in memory from going to another meanwhile.
struct Reached {
    std::weak_ptr<const Handle> opening;
    std::uint32_t insertions = 0;
    Index* index = nullptr;
};
std::array<Reached, 2> reached;

const std::shared_ptr<const Handle>& openingOf(const Folder& folder) {
    return folder.handle ? folder.handle : folder.volume.root;
}

bool isOpening(const Reached& known, const Folder& folder) {
    const auto& opening = openingOf(folder);
    return known.index && !known.opening.owner_before(opening) && !opening.owner_before(known.opening) &&
           known.insertions == folder.volume.slot->insertions;
}

Index* knownIndex(const Folder& folder) {
    if (isOpening(reached.front(), folder)) return reached.front().index;
    if (isOpening(reached.back(), folder)) {
        std::swap(reached.front(), reached.back());
        return reached.front().index;
    }
    const auto found = indexes.find(folder.absolutePath());
    if (found == indexes.end()) return nullptr;
    reached.back() =
        std::exchange(reached.front(), {openingOf(folder), folder.volume.slot->insertions, &found->second});
    return &found->second;
}

Version versionOf(const Folder& folder) {
    Status status{};
    fstat(folder.descriptor(), &status);
    return {status.st_dev, status.st_ino, status.st_mtim, status.st_ctim};
}

bool withinTick(const timespec& stamp) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const double tick = stamp.tv_nsec == 0 ? 2.1 : 0.03;  // whole seconds betray a host as coarse as FAT
    return std::abs(difftime(now.tv_sec, stamp.tv_sec) + (now.tv_nsec - stamp.tv_nsec) / 1e9) < tick;
}

bool statusOf(const Folder& folder, const std::string& hostName, Status& status) {
    return fstatat(folder.descriptor(), hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool hasPins(const Folder& folder) {
    return getxattr(folder.absolutePath().c_str(), pinsAttribute, nullptr, 0) >= 0;
}

std::string pinnedName(const Folder& folder, const std::string& folderPath, const std::string& hostName) {
    char value[300];
    const ssize_t length = readAttributeAt(folder.descriptor(), hostName, joinHost(folderPath, hostName),
                                           pinAttribute, value, sizeof value);
    const std::string_view pin(value, std::max<ssize_t>(length, 0));
    const std::size_t cut = pin.find('/');
    if (cut == pin.npos || pin.substr(cut + 1) != hostName) return {};
    return fittingName(pin.substr(0, cut));
}

void pin(const Folder& folder, const std::string& dosName, const std::string& hostName) {
    Status status;
    if (folder.volume.slot->readOnly || !statusOf(folder, hostName, status)) return;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return;
    const std::string value = codepage::toUtf8(dosName) + '/' + hostName;
    const Handle entry = openBeneath(folder.descriptor(), hostName, O_RDONLY);
    if (fsetxattr(entry.get(), pinAttribute, value.data(), value.size(), 0) != 0 || hasPins(folder)) return;
    fsetxattr(openBeneath(folder.descriptor(), ".", O_RDONLY).get(), pinsAttribute, "1", 1, 0);
}

void assignFreeName(const Folder& folder, Names& names, const std::string& hostName) {
    for (int attempt = 0;; ++attempt) {
        const auto [entry, isFree] = names.tryEmplace(dosNameFor(hostName, attempt), hostName);
        if (!isFree) continue;
        if (attempt > 0) pin(folder, entry->dos, hostName);
        return;
    }
}

// Gives each waiting host name the DOS name that `claim` returns for it, if that is free.
template <class Claim>
void grant(std::vector<std::string>& waiting, Names& names, Claim claim) {
    std::erase_if(waiting, [&](const std::string& hostName) {
        std::string dosName = claim(hostName);
        return !dosName.empty() && names.tryEmplace(std::move(dosName), hostName).second;
    });
}

// Of several entries that want one name, the oldest gets it.
void grantByAge(const Folder& folder, std::vector<std::string>& waiting, Names& names) {
    const auto age = [&](const std::string& name) {
        return std::pair(birthTime(folder.descriptor(), name), name);
    };
    std::unordered_map<std::string, std::string> winners(waiting.size());
    std::vector<std::string> losers;
    for (std::string& hostName : waiting) {
        std::string dosName = dosNameFor(hostName);
        if (!names.contains(dosName)) {
            const auto [holder, isFree] = winners.try_emplace(std::move(dosName), std::move(hostName));
            if (isFree) continue;
            if (age(hostName) < age(holder->second)) std::swap(hostName, holder->second);
        }
        losers.push_back(std::move(hostName));
    }
    for (auto& [dosName, hostName] : winners) names.tryEmplace(dosName, std::move(hostName));
    std::ranges::sort(losers);
    for (const std::string& hostName : losers) assignFreeName(folder, names, hostName);
}

Names assignNames(const Folder& folder, std::vector<std::string> waiting, const Names& before) {
    Names names(waiting.size());
    // A host name that is a DOS name as it stands always means itself, so it is found without an index.
    grant(waiting, names, [](const std::string& hostName) {
        const bool inCapitals = std::ranges::none_of(hostName, [](char c) { return c >= 'a' && c <= 'z'; });
        return inCapitals ? fittingName(hostName) : std::string();
    });
    if (!waiting.empty() && hasPins(folder)) {
        const std::string path = folder.absolutePath();
        std::ranges::sort(waiting);
        grant(waiting, names,
              [&](const std::string& hostName) { return pinnedName(folder, path, hostName); });
    }
    if (!waiting.empty() && !before.empty()) {
        std::unordered_map<std::string_view, std::string_view> earlier(before.size());
        before.forEach([&](const NamePair& pair) { earlier.emplace(pair.host, pair.dos); });
        grant(waiting, names, [&](const std::string& hostName) { return std::string(earlier[hostName]); });
    }
    grantByAge(folder, waiting, names);
    return names;
}

Result<Index*> readIndex(const Folder& folder) {
    const Version version = versionOf(folder);
    const bool doubtful = withinTick(version.changed) || withinTick(version.modified);
    auto hostNames = readNames(folder.descriptor());
    if (!hostNames) return lastError(folder.volume.drive, Access::reading);

    ++readings;
    ++changes;
    if (indexes.size() > mostIndexes) {
        std::erase_if(indexes, [](const auto& known) { return known.second.hostNames.size() < smallFolder; });
        reached = {};
    }
    Index& index = indexes[folder.absolutePath()];
    if (!index.version.sameFolder(version)) index.hostNames.clear();
    index = {assignNames(folder, std::move(*hostNames), index.hostNames), version, doubtful};
    index.hostNames.sort();
    trustIfBursting(folder, index);
    return &index;
}

// Empty unless the index has the name and the entry is still there.
std::string confirmed(const Folder& folder, const Index* index, const std::string& dosName, Status& status) {
    if (!index) return {};
    const NamePair* found = index->hostNames.find(dosName);
    return found && statusOf(folder, found->host, status) ? found->host : "";
}

}  // namespace

std::string Folder::absolutePath() const {
    return joinHost(volume.slot->hostFolder.data(), path);
}

Result<std::string> lookUp(const Folder& folder, const std::string& dosName, Status& status) {
    Index* index = knownIndex(folder);
    const NamePair* found = index ? index->hostNames.find(dosName) : nullptr;
    const bool listed = found != nullptr;
    if (listed && statusOf(folder, found->host, status)) return found->host;
    if (trusted(index) && !listed) {
        folder.indexChecked = true;
        return DosError::fileNotFound;
    }
    std::string hostName = codepage::toUtf8(dosName);
    if (statusOf(folder, hostName, status)) return hostName;
    if (errno != ENOENT) return lastError(folder.volume.drive, Access::reading);

    const bool current = index && !listed && index->version == versionOf(folder);
    folder.indexChecked = current;
    if (current) trustIfBursting(folder, *index);
    if (current && !(index->doubtful && rereading.available())) return DosError::fileNotFound;
    const auto fresh = current ? rereading.spend([&] { return readIndex(folder); }) : readIndex(folder);
    if (!fresh) return fresh.error();
    hostName = confirmed(folder, *fresh, dosName, status);
    if (hostName.empty()) return DosError::fileNotFound;
    return hostName;
}

std::string rememberedName(const Folder& folder, const std::string& dosName) {
    const Index* index = knownIndex(folder);
    if (!index) return {};
    const NamePair* found = index->hostNames.find(dosName);
    return found ? found->host : std::string();
}

std::string rememberedName(const std::string& absolutePath, const std::string& dosName) {
    const auto index = indexes.find(absolutePath);
    if (index == indexes.end()) return {};
    const NamePair* found = index->second.hostNames.find(dosName);
    return found ? found->host : std::string();
}

Result<std::vector<NamePair>> allNames(const Folder& folder) {
    Result<Index*> index = knownIndex(folder);
    if (!*index || (*index)->doubtful || (*index)->version != versionOf(folder)) index = readIndex(folder);
    if (!index) return index.error();
    std::vector<NamePair> names;
    names.reserve((*index)->hostNames.size());
    (*index)->hostNames.forEach([&](const NamePair& pair) { names.push_back(pair); });
    return names;
}

unsigned readingsSoFar() {
    return readings;
}

unsigned changesSoFar() {
    return changes;
}

void beginTrust() {
    trustingBurst = ++burstsSoFar;
}

void endTrust() {
    trustingBurst = 0;
}

FolderChange::FolderChange(const Folder& folder) : folder_(folder) {
    Index* index = knownIndex(folder);
    wasCurrent_ = trusted(index) || (index && (folder.indexChecked || index->version == versionOf(folder)));
    if (wasCurrent_) trustIfBursting(folder, *index);
}

void FolderChange::added(const std::string& dosName, const std::string& hostName) {
    ++changes;
    if (!dosName.empty() && dosName != dosNameFor(hostName)) pin(folder_, dosName, hostName);
    Index* index = knownIndex(folder_);
    if (!index) return;
    if (!dosName.empty())
        index->hostNames.assign(dosName, hostName);
    else if (wasCurrent_ && fittingName(hostName).empty())
        assignFreeName(folder_, index->hostNames, hostName);
    else if (wasCurrent_ && !index->hostNames.tryEmplace(dosNameFor(hostName), hostName).second)
        wasCurrent_ = false;  // the next reading settles the clash
    index->doubtful = true;
    if (wasCurrent_ && !trusted(index))
        index->version = versionOf(folder_);
    else
        forgetVersion(*index);
}

void FolderChange::removed(const std::string& dosName) {
    ++changes;
    Index* index = knownIndex(folder_);
    if (!index) return;
    index->hostNames.erase(dosName);
    index->doubtful = true;
    if (trusted(index))
        forgetVersion(*index);
    else if (wasCurrent_)
        index->version = versionOf(folder_);
}

void FolderChange::refused() {
    ++changes;
    Index* index = knownIndex(folder_);
    if (!index) return;
    index->trustedIn = 0;
    forgetVersion(*index);
}

}  // namespace machine::storage

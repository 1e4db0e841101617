/*
 * Fills and empties the slots of the shared drive table; insert and eject both overwrite the whole
 * slot and carry over only its count of insertions.
 */
#include "platform/drive_table.h"

#include "platform/dos_path.h"
#include "platform/drives.h"

namespace machine {

DriveTable::Slot* DriveTable::find(char drive) {
    const char letter = storage::capital(drive);
    return letter >= 'A' && letter <= 'Z' ? &slots[letter - 'A'] : nullptr;
}

void DriveTable::insert(char drive, const Disk& disk) {
    Slot* slot = find(drive);
    if (!slot) return;
    *slot = Slot{.mapped = disk.hostFolder.size() < slot->hostFolder.size(),
                 .readOnly = disk.readOnly,
                 .formatted = disk.formatted,
                 .changed = true,
                 .insertions = slot->insertions + 1,
                 .capacity = disk.capacity,
                 .used = -1};
    // A path too long for the slot leaves it unmapped. The copy adds no final zero: the fresh slot
    // is already zeroed.
    if (slot->mapped) disk.hostFolder.copy(slot->hostFolder.data(), disk.hostFolder.size());
}

void DriveTable::eject(char drive) {
    Slot* slot = find(drive);
    // The count survives because drives::kind tells from it that B: has had a disk.
    if (slot && slot->mapped) *slot = Slot{.changed = true, .insertions = slot->insertions};
}

void DriveTable::resetFolders() {
    current = drives::bootDrive;
    for (Slot& slot : slots) slot.currentFolder[0] = '\0';
}

}  // namespace machine

/*
 * Holds the process's one connection to the computer and describes the programs that run over it.
 * A Child lends its command's files to a program as bare descriptors and takes their positions
 * back when destroyed; OutputGrowth measures what was added to redirected output.
 */
#include "platform/link.h"

#include <unistd.h>

#include "platform/dos_path.h"
#include "platform/host_disk.h"
#include "platform/shared_state.h"

namespace machine::link {
namespace {

Link* installed = nullptr;

int lend(File* file, int inherited) {
    if (!file) return inherited;
    // File keeps a position of its own, so the descriptor is moved there before the child uses it.
    lseek(file->hostDescriptor(), file->position(), SEEK_SET);
    return file->hostDescriptor();
}

std::int64_t sizeOf(int descriptor) {
    storage::Status status{};
    fstat(descriptor, &status);
    return status.st_size;
}

void takeBack(File* file) {
    if (!file) return;
    const off_t position = lseek(file->hostDescriptor(), 0, SEEK_CUR);
    // A descriptor that cannot seek, such as a pipe, gives -1 and leaves the File as it was.
    if (position >= 0) file->seek(position);
}

}  // namespace

Link* current() {
    return installed;
}

void install(Link* link) {
    installed = link;
}

Reply call(const Request& request, std::string_view text) {
    return installed ? installed->call(request, text) : Reply{};
}

Program& program() {
    static Program running;
    return running;
}

std::string programName(std::string_view programFile) {
    // Without a separator, npos + 1 is 0 and nothing is removed.
    programFile.remove_prefix(programFile.find_last_of("\\/:") + 1);
    std::string name(programFile.substr(0, programFile.find('.')));
    for (char& character : name) character = storage::capital(character);
    return name;
}

Child::Child(const process::Command& command)
    : command_(command),
      program_{programName(command.programFile), command.arguments,
               lend(command.input, link::program().input), lend(command.output, link::program().output),
               command.output ? command.output->drive() : link::program().outputDrive} {}

Child::~Child() {
    takeBack(command_.input);
    takeBack(command_.output);
}

OutputGrowth::OutputGrowth(const Program& program) : descriptor_(program.output) {
    DriveTable::Slot* const disk = shared().drives.find(program.outputDrive);
    if (!disk || disk->capacity <= 0) return;
    limitedDisk_ = disk;
    sizeBefore_ = sizeOf(descriptor_);
}

// If the file had 1000 bytes and the disk has room for 500, a size of 1800 is cut to 1500 and 500
// are booked. Call it once: sizeBefore_ does not advance, so a second call would book the same
// growth again.
bool OutputGrowth::fit() const {
    if (!limitedDisk_) return true;
    const std::int64_t size = sizeOf(descriptor_), most = sizeBefore_ + storage::roomLeft(*limitedDisk_);
    if (size > most && ftruncate(descriptor_, most) == 0) lseek(descriptor_, most, SEEK_SET);
    storage::addUsage(*limitedDisk_, std::min(size, most) - sizeBefore_);
    return size <= most;
}

}  // namespace machine::link

// Removable disks, critical errors, space and labels.
#include <sys/syscall.h>

#include "tests/drives/fixture.h"

namespace machine {
namespace {

using Disks = DriveFixture;
using drives::Fault;

// One failed call must leave exactly one critical error: the first take returns it and clears it,
// so the second finds nothing. The drive is fixed as A, so this serves only for calls that fail on
// A.
void expectFault(DosError got, DosError wanted, Fault fault) {
    EXPECT_EQ(got, wanted);
    const auto error = drives::takeCriticalError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->fault, fault);
    EXPECT_EQ(error->drive, 'A');
    EXPECT_FALSE(drives::takeCriticalError());
}

TEST_F(Disks, KindsOfDrive) {
    EXPECT_EQ(drives::kind('a'), drives::Kind::removable);
    EXPECT_EQ(drives::kind('c'), drives::Kind::fixed);
    // B has no disk yet, Q does not exist and the backslash is not a letter, yet all three get the
    // same plain error. The check after the loop makes sure that none of them raised a critical
    // error.
    for (const char drive : {'B', 'Q', '\\'}) {
        EXPECT_EQ(drives::setCurrent(drive), invalidDrive);
        EXPECT_EQ(drives::space(drive).error(), invalidDrive);
    }
    EXPECT_FALSE(drives::takeCriticalError());
    EXPECT_EQ(drives::floppyCount(), 1);
    insert('B');
    // Ejecting leaves the drive itself in place: B still counts as a floppy drive without a disk,
    // so the count goes from 1 to 2 and stays there.
    shared().drives.eject('B');
    EXPECT_EQ(drives::floppyCount(), 2);
}

TEST_F(Disks, AnUnusableDiskFailsEveryCallWithACriticalError) {
    // The returned code depends on the call, for example pathNotFound from a search but
    // fileNotFound from a removal, while the fault behind it is the same for all five.
    const auto expectUnusable = [](Fault fault) {
        expectFault(files::find("a:\\*.*", everything).error(), pathNotFound, fault);
        expectFault(files::remove("A:X"), fileNotFound, fault);
        expectFault(files::setAttributes("A:X", 0), fileNotFound, fault);
        expectFault(write("A:X"), critical, fault);
        expectFault(drives::space('a').error(), critical, fault);
    };
    expectUnusable(Fault::notReady);
    // The drive still points to a host folder, but the folder is gone, which must count as an
    // empty drive.
    fs::remove(insert('A'));
    expectUnusable(Fault::notReady);
    insert('A', {.formatted = false});
    expectUnusable(Fault::unformatted);
}

TEST_F(Disks, AWriteProtectedDiskCanOnlyBeRead) {
    const fs::path a = insert('A', {.readOnly = true});
    // The host writes directly into the folder, so the disk can be filled although the drive
    // refuses writes.
    hostWrite(a / "X", "kept");
    fs::create_directory(a / "D");
    for (const char* path : {"A:X", "A:NEW"}) expectFault(write(path), critical, Fault::writeProtected);
    expectFault(files::remove("A:X"), fileNotFound, Fault::writeProtected);
    expectFault(files::setAttributes("A:X", 0), fileNotFound, Fault::writeProtected);
    expectFault(files::rename("A:X", "A:Y"), critical, Fault::writeProtected);
    expectFault(files::makeFolder("A:E"), critical, Fault::writeProtected);
    expectFault(files::removeFolder("A:D"), critical, Fault::writeProtected);
    // Opening for reading succeeds on a protected disk; it is the change of stamp through that
    // open file that fails.
    expectFault(File::open("A:X", OpenMode::read)->setStamp({}), critical, Fault::writeProtected);
    expectFault(drives::setMedia('A', {"X", 1}), critical, Fault::writeProtected);
    EXPECT_EQ(read("A:X"), "kept");
    EXPECT_EQ(hostNames(a), (Names{"D", "X"}));
}

TEST_F(Disks, AnotherFolderIsAnotherDisk) {
    const fs::path a = insert('A');
    fs::create_directory(a / "D");
    EXPECT_TRUE(drives::diskChanged('A'));
    const std::uint32_t serial = drives::media('A')->serial;
    ASSERT_EQ(drives::changeFolder("A:D"), none);
    File file = *File::open("A:X", OpenMode::create);
    // The first question after the insertion was answered with true and used up the change, so the
    // same disk now reports none.
    EXPECT_FALSE(drives::diskChanged('A'));

    // Moving the folder away and making a new one at the same path is a swap of disks. The new one
    // also has a D, so the current folder goes back to the root because the disk changed, not
    // because D is missing.
    fs::rename(a, base / "taken out");
    fs::create_directories(a / "D");
    EXPECT_TRUE(drives::diskChanged('A'));
    EXPECT_FALSE(drives::diskChanged('A'));
    EXPECT_NE(drives::media('A')->serial, serial);
    EXPECT_EQ(*drives::currentFolder('A'), "");
    // The open file belongs to the disk that was taken out, so a late write must fail and not land
    // on the new one.
    expectFault(file.write("late").error(), critical, Fault::notReady);

    // The serial goes with the folder and not with its path: the first disk is recognised from its
    // new place.
    insert('A', {base / "taken out"});
    EXPECT_EQ(drives::media('A')->serial, serial);
    EXPECT_FALSE(drives::diskChanged('C'));
}

TEST_F(Disks, ALabelStaysWithItsDiskAndOutOfTheListing) {
    const fs::path a = insert('A');
    EXPECT_EQ(files::find("A:\\*.*", attribute::label).error(), noMoreFiles);
    // The trailing space is dropped when the label is read back, but a listing splits it like a
    // file name, after eight characters: "LETTERE " and "95" give "LETTERE .95".
    ASSERT_EQ(drives::setMedia('A', {"LETTERE 95 ", 0x80001234}), none);
    insert('B', {a});
    EXPECT_EQ(drives::media('B')->label, "LETTERE 95");
    EXPECT_EQ(drives::media('B')->serial, 0x80001234);
    EXPECT_EQ(list("B:\\*.*", attribute::label), Names{"LETTERE .95"});
    EXPECT_EQ(files::find("B:\\*.*", everything).error(), noMoreFiles);
}

TEST_F(Disks, AFullDiskIsAShortWriteAndNothingFree) {
    const fs::path a = insert('A', {.capacity = 1000});
    hostWrite(a / "d/old", std::string(300, 'o'));
    EXPECT_EQ(drives::space('A')->total, 1000);
    EXPECT_EQ(drives::space('A')->free, 700);

    File file = *File::open("A:NEW", OpenMode::create);
    const std::string block(400, 'n');
    // With 700 bytes free, blocks of 400 give 400, then the 300 that are left, then 0. A full disk
    // is a short count and not an error.
    for (const std::size_t written : {400, 300, 0}) EXPECT_EQ(*file.write(block), written);
    EXPECT_EQ(drives::space('A')->free, 0);
    // The file is 700 bytes long and fills the disk, so growing it by a single byte is refused.
    EXPECT_EQ(file.truncate(701), accessDenied);
    file.seek(0);
    EXPECT_EQ(*file.write(block), 400u) << "overwriting takes no room";

    ASSERT_EQ(files::remove("A:D\\OLD"), none);
    // Removing OLD freed 300 bytes, so a block of 400 written at the end is cut to 300. Truncating
    // the file to 100 then leaves 900 of the 1000 free.
    file.seek(700);
    EXPECT_EQ(*file.write(block), 300u);
    EXPECT_EQ(file.truncate(100), none);
    EXPECT_EQ(drives::space('A')->free, 900);
}

TEST_F(Disks, TheHostsOwnFailuresLookLikeADisksFailures) {
    insert('A');
    File file = *File::open("A:X", OpenMode::create);
    // It starts at 1 so that the 0 expected below can only come from the write.
    Result<std::size_t> written = 1;
    without(
        {SYS_write}, ENOSPC, [&] { written = file.write("abc"); }, &file);
    EXPECT_TRUE(written);
    EXPECT_EQ(*written, 0u);
    // The same failing system call gives two outcomes: no space is a success with nothing written,
    // as on a full disk, while an input/output error is a critical one.
    without(
        {SYS_write}, EIO, [&] { written = file.write("abc"); }, &file);
    expectFault(written.error(), critical, Fault::writeFailed);
    without({SYS_unlinkat}, EROFS,
            [] { expectFault(files::remove("A:X"), fileNotFound, Fault::writeProtected); });
    DosError opening = none;
    without({SYS_openat}, EMFILE, [&] { opening = File::open("A:X", OpenMode::read).error(); });
    EXPECT_EQ(opening, tooManyOpenFiles);
}

}  // namespace
}  // namespace machine

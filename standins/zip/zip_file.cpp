/*
 * Lets libzip read and write archives through the machine's own files. A ZipFile keeps one Source
 * for the archive and one for each file added to it, and libzip asks a Source for every step
 * through its callback. The added files are opened only when save closes the archive. All the
 * sources write into the one trouble_ of their ZipFile, which keeps the first failure so that save
 * can name it. The sources must live as long as the libzip handle that points to them.
 */
#include "standins/zip/zip_file.h"

#include <optional>

#include "standins/common/names.h"
#include "standins/common/pending_file.h"
#include "standins/zip/archiver.h"

namespace archiver {
namespace {

constexpr std::int64_t bytesBetweenKeyChecks = 256 * 1024;
constexpr zip_uint32_t plainFileMode = 0100644, folderMode = 040755, dosFolder = attribute::folder;

}  // namespace

// The C library counts months from 0 and years from 1900, so March 1995 becomes 2 and 95. With -1
// for daylight saving, mktime works out for itself whether it was in force.
std::time_t toTime(FileStamp stamp) {
    const auto when = tools::unpack(stamp);
    std::tm local{.tm_sec = when.second,
                  .tm_min = when.minute,
                  .tm_hour = when.hour,
                  .tm_mday = when.day,
                  .tm_mon = when.month - 1,
                  .tm_year = when.year - 1900,
                  .tm_isdst = -1};
    return std::mktime(&local);
}

FileStamp toStamp(std::time_t time) {
    const std::tm* local = std::localtime(&time);
    if (!local) return tools::pack({});
    return tools::pack({local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour,
                        local->tm_min, local->tm_sec});
}

// Answers libzip's calls for one file: the archive itself, or a file that goes into it.
class ZipFile::Source {
public:
    Source(std::string path, const FileInfo& info, Trouble& trouble)
        : path_(std::move(path)), info_(info), trouble_(trouble) {
        zip_error_init(&error_);
    }

    static zip_int64_t callback(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<Source*>(self)->answer(data, length, command);
    }

private:
    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            // The answer is a set of bits for the commands that libzip may send, those for seeking
            // and writing included.
            case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
            case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
            case ZIP_SOURCE_STAT: return describe(*static_cast<zip_stat_t*>(data));
            case ZIP_SOURCE_OPEN: return open();
            case ZIP_SOURCE_READ: return read({static_cast<char*>(data), length});
            case ZIP_SOURCE_SEEK: return seek(file_, data, length);
            case ZIP_SOURCE_TELL: return file_.position();
            case ZIP_SOURCE_CLOSE: file_.close(); return 0;
            // New content goes to a pending file while file_ can still read the old archive, from
            // which libzip copies unchanged entries. Only the commit puts the new one in place.
            case ZIP_SOURCE_BEGIN_WRITE: return checkWriting(output_.emplace().open(path_));
            case ZIP_SOURCE_WRITE: return write({static_cast<const char*>(data), length});
            case ZIP_SOURCE_SEEK_WRITE: return seek(output_->file(), data, length);
            case ZIP_SOURCE_TELL_WRITE: return output_->file().position();
            case ZIP_SOURCE_COMMIT_WRITE: return checkWriting(output_->commit());
            case ZIP_SOURCE_ROLLBACK_WRITE: output_.reset(); return 0;
            // Nothing is deleted here, because the Source belongs to the vector in ZipFile.
            case ZIP_SOURCE_FREE: return 0;
            default: return fail(Trouble::unwritable);
        }
    }

    zip_int64_t describe(zip_stat_t& status) const {
        status.valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        status.size = info_.size;
        status.mtime = toTime(info_.stamp);
        return sizeof status;
    }

    zip_int64_t open() {
        // Content of size 0 is read from the NUL device, which ends at once. This also serves
        // folders, whose size add sets to 0 and which could not be opened as files.
        auto file = File::open(info_.size > 0 ? path_ : "NUL", OpenMode::read);
        if (!file) return fail(Trouble::unreadable);
        file_ = *std::move(file);
        return 0;
    }

    zip_int64_t read(std::span<char> into) {
        const auto count = file_.read(into);
        return count ? static_cast<zip_int64_t>(*count) : fail(Trouble::unreadable);
    }

    zip_int64_t seek(File& file, void* data, zip_uint64_t length) {
        const auto offset =
            zip_source_seek_compute_offset(file.position(), file.size(), data, length, &error_);
        // The helper has already put its reason into error_, so trouble_ is left as it is.
        if (offset < 0) return -1;
        file.seek(offset);
        return 0;
    }

    zip_int64_t write(std::string_view bytes) {
        // The count starts at 0, so the first write that has any bytes looks at the keyboard.
        // After that, 262,144 bytes can pass before the next look.
        if ((untilKeyCheck_ -= bytes.size()) < 0) {
            untilKeyCheck_ = bytesBetweenKeyChecks;
            if (escapePressed()) return fail(Trouble::stopped);
        }
        const auto count = output_->file().write(bytes);
        if (!count) return fail(Trouble::unwritable);
        return *count == bytes.size() ? static_cast<zip_int64_t>(*count) : fail(Trouble::diskFull);
    }

    zip_int64_t checkWriting(DosError error) {
        return error == DosError::none ? 0 : fail(Trouble::unwritable);
    }

    zip_int64_t fail(Trouble trouble) {
        // Only the first trouble is kept, since later failures may merely follow from it. libzip
        // gets a general error; the real reason travels through trouble_.
        if (trouble_ == Trouble::none) trouble_ = trouble;
        zip_error_set(&error_, ZIP_ER_INTERNAL, 0);
        return -1;
    }

    std::string path_;
    FileInfo info_;
    Trouble& trouble_;
    File file_;
    std::optional<tools::PendingFile> output_;
    std::int64_t untilKeyCheck_ = 0;
    zip_error_t error_;
};

ZipFile::ZipFile(const std::string& path) {
    const FileInfo info = *files::info(path);
    sources_.push_back(std::make_unique<Source>(path, info, trouble_));
    zip_error_t error;
    zip_error_init(&error);
    if (zip_source_t* source = zip_source_function_create(Source::callback, sources_.back().get(), &error)) {
        zip_ = zip_open_from_source(source, info.size > 0 ? 0 : ZIP_TRUNCATE, &error);
        // The source passes to libzip only when the opening succeeds; otherwise it is still ours
        // to free.
        if (!zip_) zip_source_free(source);
    }
    zip_error_fini(&error);
}

ZipFile::~ZipFile() {
    // Drops changes that were not saved. The sources are destroyed after this body, so libzip can
    // still call them here.
    if (zip_) zip_discard(zip_);
}

bool ZipFile::add(const std::string& storedName, const std::string& path, const FileInfo& info) {
    FileInfo content = info;
    if (info.isFolder()) content.size = 0;
    sources_.push_back(std::make_unique<Source>(path, content, trouble_));
    zip_source_t* source = zip_source_function(zip_, Source::callback, sources_.back().get());
    const auto index = zip_file_add(zip_, storedName.c_str(), source, ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    // The upper 16 bits hold the Unix mode and the lower ones the DOS attributes, so either kind
    // of system recognises a folder.
    const zip_uint32_t attributes = info.isFolder() ? folderMode << 16 | dosFolder : plainFileMode << 16;
    return zip_file_set_external_attributes(zip_, index, 0, ZIP_OPSYS_UNIX, attributes) == 0;
}

ZipFile::Trouble ZipFile::save() {
    // When libzip fails and no source has noted a reason, the archive counts as unreadable. The
    // handle stays open then, for the destructor to discard; after a success libzip has freed it,
    // and it must not be used again.
    if (zip_close(zip_) != 0) return trouble_ == Trouble::none ? Trouble::unreadable : trouble_;
    zip_ = nullptr;
    return Trouble::none;
}

}  // namespace archiver

// The main() of every test program. A benchmark has its own, and the linker then leaves this one out.

#include <gmock/gmock.h>

#include <memory>

#include "platform/codepage.h"

namespace {

// GoogleTest writes the bytes above 127 of a string as "\x85", with " " after it when a hex digit follows.
std::string unescaped(const std::string& message) {
    std::string bytes;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const bool escape = message.compare(i, 2, "\\x") == 0 && i + 3 < message.size() &&
                            message[i + 2] >= '8' && std::isxdigit(message[i + 2]) &&
                            std::isxdigit(message[i + 3]);
        if (!escape) {
            bytes += message[i];
            continue;
        }
        bytes += static_cast<char>(std::stoi(message.substr(i + 2, 2), nullptr, 16));
        i += 3;
        if (message.compare(i + 1, 3, "\" \"") == 0 && std::isxdigit(message[i + 4])) i += 3;
    }
    return bytes;
}

// A message mixes code page 437 with UTF-8; what reads as a character of ours in UTF-8 is left as it is.
std::string readable(const std::string& message) {
    using namespace machine::codepage;
    const std::string bytes = unescaped(message);
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::string sequence = bytes.substr(i, bytes[i] >= 0xE0 ? 3 : 2);
        const bool isUtf8 = bytes[i] >= 0xC0 && toUtf8(fromUtf8(sequence)) == sequence;
        text += isUtf8 ? sequence : toUtf8(bytes.substr(i, 1));
        i += isUtf8 ? sequence.size() : 1;
    }
    return text;
}

// GoogleTest's own printer, with the messages made readable.
class Utf8Printer : public testing::EmptyTestEventListener {
public:
    explicit Utf8Printer(testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestStart(const testing::TestInfo& test) override { printer_->OnTestStart(test); }
    void OnTestPartResult(const testing::TestPartResult& result) override {
        printer_->OnTestPartResult(
            {result.type(), result.file_name(), result.line_number(), readable(result.message()).c_str()});
    }
    void OnTestEnd(const testing::TestInfo& test) override { printer_->OnTestEnd(test); }
    void OnTestIterationEnd(const testing::UnitTest& tests, int iteration) override {
        printer_->OnTestIterationEnd(tests, iteration);
    }

private:
    std::unique_ptr<testing::TestEventListener> printer_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new Utf8Printer(listeners.Release(listeners.default_result_printer())));
    return RUN_ALL_TESTS();
}

// The main() of every test program. A benchmark has its own, and the linker then leaves this one out.

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

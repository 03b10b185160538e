// The engine tests' main: the floating-point state put in as the program puts
// it at start, and the guard that checks it around every test.
#include <gtest/gtest.h>

#include "EngineTest.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    phasorix::test::GuardFloatState();
    return RUN_ALL_TESTS();
}

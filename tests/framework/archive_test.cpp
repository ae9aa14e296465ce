/*
 * Stores one LONG and checks that it takes exactly four bytes.
 */
#include "framework/archive.h"
#include <gtest/gtest.h>
#include <sstream>
TEST(Smoke, Archive) { std::stringstream s; CArchive a(s, CArchive::store); a << LONG{5}; EXPECT_EQ(s.str().size(), 4u); }

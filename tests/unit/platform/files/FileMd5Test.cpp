/*
 * Checks FileMd5 against well-known digests, against md5sum on a file of about 3 MiB, and on paths
 * that cannot be read.
 */
#include "platform/files/FileMd5.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ChildProcess.h"
#include "support/TempHome.h"

namespace {

class Md5 : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeTempFolder("md5"); }
    void TearDown() override { RemoveTree(m_folder); }
    std::string m_folder;
};

TEST_F(Md5, KnownDigests) {
    // The 80-digit text is longer than one 64-byte MD5 block, so a second block is needed.
    struct Case {
        std::string contents;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        WriteTextFile(m_folder + "/f", c.contents);
        EXPECT_EQ(FileMd5(m_folder + "/f"), c.digest) << c.contents;
    }
}

// Larger than one piece and not a multiple of it: every piece counts, in order.
TEST_F(Md5, AFileOfManyPiecesAgreesWithMd5sum) {
    const std::string path = m_folder + "/big";
    {
        // The stream closes at the end of this block, so md5sum finds the whole file on disk.
        std::ofstream out(path, std::ios::binary);
        std::uint32_t x = 12345;
        for (int i = 0; i < (3 << 20) + 777; ++i) {
            // The fixed seed gives the same bytes on each run. Bits 16 to 23 are used because the
            // lowest bits of such a generator repeat quickly.
            x = x * 1103515245 + 12345;
            out.put(static_cast<char>(x >> 16));
        }
    }
    ProcessResult peer = ChildProcess::Run({"/usr/bin/md5sum", path});
    ASSERT_EQ(peer.exitCode, 0) << peer.output;
    EXPECT_EQ(FileMd5(path), peer.output.substr(0, 32));
}

TEST_F(Md5, UnreadableGivesNothing) {
    EXPECT_EQ(FileMd5(m_folder + "/missing"), std::nullopt);
    // On Linux a folder can be opened for reading and only the read fails, so that error must
    // count too.
    EXPECT_EQ(FileMd5(m_folder), std::nullopt) << "a folder has no content to hash";
}

}  // namespace

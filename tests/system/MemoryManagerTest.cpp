/*
 * Checks the allocation tracker through its table, byte total and creation counter, and through
 * the exact text it logs. Nothing is allocated: the records describe made-up blocks inside a
 * 64-byte member array, so their order and bounds are known. AddPointer fills the table, IsValid
 * and RemovePointer look an address up in it, UpdatePointer swaps one record for another, and
 * LogResults reports what is left. All of this state is static and outlives a test, so the fixture
 * resets it before and after each one.
 */
#include "system/MemoryManager.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // Routes the log into a fresh folder and starts every test with an empty table.
    class MemoryManagerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            msLogPath = mDir.File("vyr.log");
            SetLogFile(cString::To16Char(msLogPath));
            ResetTracker();
        }
        void TearDown() override { ResetTracker(); }

        // Clearing the table alone is not enough: the byte total is kept separately and would show
        // up in the next test's report.
        static void ResetTracker()
        {
            cMemoryManager::m_mapPointers.clear();
            cMemoryManager::mlTotalMemoryUsage = 0;
            cMemoryManager::mlCreationCount = 0;
            cMemoryManager::SetLogCreation(false);
        }

        std::string Logged() const { return vyrtest::ReadFile(msLogPath); }

        // The text that "%p" gives is up to the C library, so expected lines are built with the
        // same conversion instead of a fixed spelling.
        static std::string Ptr(const void* apPtr)
        {
            char sBuf[64];
            snprintf(sBuf, sizeof(sBuf), "%p", apPtr);
            return sBuf;
        }

        vyrtest::TempDir mDir;
        std::string msLogPath;
        // The furthest record used here starts at 32 and is 24 bytes long, so it ends at 56,
        // within the array.
        char mvBlock[64] = {};
    };
} // namespace

TEST_F(MemoryManagerTest, ReportWithNothingTracked)
{
    cMemoryManager::LogResults();
    EXPECT_EQ(Logged(), "\n|--Memory Manager Report-------------------------------|\n"
                        "|\n"
                        "| No memory leaks detected. Memory left: 0\n"
                        "|\n"
                        "|------------------------------------------------------|\n\n");
}

TEST_F(MemoryManagerTest, ReportListsBlocksInAddressOrderWithPadding)
{
    // Added out of order; the report sorts by address.
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock + 32, "Scene.cpp", 120, 16));
    // This block ends at offset 32, exactly where the one added before it begins; neighbours that
    // touch must stay two records.
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock, "a.cpp", 7, 32));
    cMemoryManager::LogResults();

    // The longest name is 9 characters: 10 blanks after "file", 9 + 5 - length after each name.
    std::string sExpected = "\n|--Memory Manager Report-------------------------------|\n"
                            "|\n"
                            "| Memory leaks detected: \n"
                            "|\n"
                            "| address\t file" +
                            std::string(10, ' ') +
                            "line\t\t memory usage\t  \n"
                            "|------------------------------------------------------------\n";
    // "a.cpp" has 5 characters, so 9 + 5 - 5 = 9 blanks follow; "Scene.cpp" has 9 and gets 5. Both
    // line numbers then start in the same column.
    sExpected += "| " + Ptr(mvBlock) + "\t a.cpp" + std::string(9, ' ') + "7\t\t 32\t\n";
    sExpected += "| " + Ptr(mvBlock + 32) + "\t Scene.cpp" + std::string(5, ' ') + "120\t\t 16\t\n";
    sExpected += "|\n"
                 "|------------------------------------------------------|\n\n";
    EXPECT_EQ(Logged(), sExpected);
}

TEST_F(MemoryManagerTest, RemoveFindsTheBlockHoldingTheAddress)
{
    struct Case
    {
        int lOffset;
        bool bInside;
    };
    // The block covers [mvBlock + 8, mvBlock + 24).
    const Case vCases[] = {{8, true}, {9, true}, {23, true}, {24, false}, {7, false}};
    for (const Case& c : vCases)
    {
        SCOPED_TRACE(c.lOffset);
        ResetTracker();
        cMemoryManager::AddPointer(cAllocatedPointer(mvBlock + 8, "f.cpp", 1, 16));
        // Asked before the removal, because a successful RemovePointer takes the record away. A
        // miss must leave both the record and its 16 bytes in place.
        EXPECT_EQ(cMemoryManager::IsValid(mvBlock + c.lOffset), c.bInside);
        EXPECT_EQ(cMemoryManager::RemovePointer(mvBlock + c.lOffset, "g.cpp", 5), c.bInside);
        EXPECT_EQ(cMemoryManager::m_mapPointers.empty(), c.bInside);
        EXPECT_EQ(cMemoryManager::mlTotalMemoryUsage, c.bInside ? 0 : 16);
    }
}

TEST_F(MemoryManagerTest, RemovingUnknownAddressWarns)
{
    EXPECT_FALSE(cMemoryManager::RemovePointer(mvBlock, "Game.cpp", 42));
    // The file and line are those of the failed removal, as there is no record to take them from.
    EXPECT_EQ(Logged(), "WARNING: Trying to delete pointer " + Ptr(mvBlock) +
                            " in file Game.cpp at line 42 that does not exist!\n");
}

TEST_F(MemoryManagerTest, ZeroSizeBlockIsFoundByItsAddress)
{
    // A half-open range of size 0 contains no address, so a plain range check would never find
    // this block. It has to match its own start and nothing after it.
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock, "z.cpp", 3, 0));
    EXPECT_TRUE(cMemoryManager::IsValid(mvBlock));
    EXPECT_FALSE(cMemoryManager::IsValid(mvBlock + 1));
    EXPECT_TRUE(cMemoryManager::RemovePointer(mvBlock, "z.cpp", 4));
    EXPECT_TRUE(cMemoryManager::m_mapPointers.empty());
}

TEST_F(MemoryManagerTest, SameAddressTwiceKeepsFirstRecordAndBothSizes)
{
    EXPECT_EQ(cMemoryManager::AddPointer(cAllocatedPointer(mvBlock, "first.cpp", 1, 10)),
              (void*)mvBlock);
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock, "second.cpp", 2, 20));

    ASSERT_EQ(cMemoryManager::m_mapPointers.size(), 1u);
    EXPECT_EQ(cMemoryManager::m_mapPointers.begin()->second.msFile, "first.cpp");
    EXPECT_EQ(cMemoryManager::mlTotalMemoryUsage, 30);

    // Removing takes off the kept record's size only.
    EXPECT_TRUE(cMemoryManager::RemovePointer(mvBlock, "x.cpp", 3));
    // 10 + 20 bytes were counted and only the first record's 10 come off, so 20 remain although
    // the table is empty. The report goes by the table, which is why it finds no leaks and still
    // prints 20.
    EXPECT_EQ(cMemoryManager::mlTotalMemoryUsage, 20);
    cMemoryManager::LogResults();
    EXPECT_NE(Logged().find("| No memory leaks detected. Memory left: 20\n"), std::string::npos);
}

TEST_F(MemoryManagerTest, UpdatePointerMovesTheRecord)
{
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock, "a.cpp", 1, 8));
    // The old address points into the block, not at its start, so it is looked up as in a removal.
    // The total ends at 24, which shows that the old 8 bytes were taken off.
    void* pNew =
        cMemoryManager::UpdatePointer(mvBlock + 4, cAllocatedPointer(mvBlock + 32, "b.cpp", 2, 24));
    EXPECT_EQ(pNew, (void*)(mvBlock + 32));
    EXPECT_FALSE(cMemoryManager::IsValid(mvBlock));
    EXPECT_TRUE(cMemoryManager::IsValid(mvBlock + 40));
    EXPECT_EQ(cMemoryManager::mlTotalMemoryUsage, 24);
    // An empty log means the old record was found and no warning about an unknown address was
    // written.
    EXPECT_EQ(Logged(), "");
}

TEST_F(MemoryManagerTest, CreationsAreCountedOnlyWhileLogging)
{
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock, "a.cpp", 1, 1));
    cMemoryManager::SetLogCreation(true);
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock + 1, "a.cpp", 2, 1));
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock + 2, "a.cpp", 3, 1));
    cMemoryManager::SetLogCreation(false);
    cMemoryManager::AddPointer(cAllocatedPointer(mvBlock + 3, "a.cpp", 4, 1));
    // Of four added records only the two between the SetLogCreation calls count, and switching the
    // logging off keeps the number.
    EXPECT_EQ(cMemoryManager::mlCreationCount, 2);
}

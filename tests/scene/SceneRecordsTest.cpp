/*
 * Checks how two scene records, cAreaEntity and cStartPosEntity, are registered for serialization.
 * The registered member tables are compared with offsets and sizes taken from live objects, then
 * the records are saved and the order of fields in the text is checked. Finally records made by
 * the registered create functions are loaded from saved files and compared with the originals. The
 * same field order is expected in the table and in the file.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TestSupport.h"
#include "math/Math.h"
#include "scene/SceneTypes.h"
#include "system/SerializeClass.h"
#include "system/String.h"

using namespace vyr;

namespace
{
    // One expected row of a member table. Rows are brace-initialised, so the order here matters:
    // {"msType", 4, offset, size} fills name, type, offset and size in turn.
    struct ExpectedField
    {
        const char* name;
        uint32_t type;
        size_t offset;
        size_t size;
    };

    template <class C, class M> size_t OffsetIn(C& aObject, M& aMember)
    {
        // Counts bytes from the iSerializable part of the object, not from the start of C. The two
        // addresses differ if that base does not lie first in C, and the cast through
        // iSerializable accounts for it.
        return reinterpret_cast<char*>(&aMember) -
               reinterpret_cast<char*>(static_cast<iSerializable*>(&aObject));
    }

    void ExpectRegistration(const char* asClass, const std::vector<ExpectedField>& avExpected)
    {
        SCOPED_TRACE(asClass);
        const cSerializeSavedClass* pClass = cSerializeClass::GetClass(asClass);
        // A fatal assert leaves this helper before pClass is dereferenced, but the calling test
        // carries on with its next statement.
        ASSERT_NE(pClass, nullptr);
        EXPECT_STREQ(pClass->msParentName, "");
        EXPECT_NE(pClass->mpCreateFunc, nullptr);

        std::vector<const cSerializeMemberField*> vFields;
        cSerializeMemberFieldIterator it(pClass);
        while (it.HasNext())
            vFields.push_back(it.GetNext());

        // The counts must agree before the loop, which indexes vFields by positions of avExpected
        // and would otherwise read past its end.
        ASSERT_EQ(vFields.size(), avExpected.size());
        for (size_t i = 0; i < avExpected.size(); ++i)
        {
            SCOPED_TRACE(avExpected[i].name);
            EXPECT_STREQ(vFields[i]->msName, avExpected[i].name);
            EXPECT_EQ(vFields[i]->mlType, avExpected[i].type);
            EXPECT_EQ(vFields[i]->mlMainType, static_cast<uint32_t>(eSerializeMainType_Variable));
            EXPECT_EQ(vFields[i]->mlOffset, avExpected[i].offset);
            EXPECT_EQ(vFields[i]->mlSize, avExpected[i].size);
        }
        // The table itself ends with the end entry.
        EXPECT_EQ(pClass->mpMemberFields[avExpected.size()].mlType,
                  static_cast<uint32_t>(eSerializeType_End));
        // The index is one past the last expected field: with the four fields of cAreaEntity,
        // entry 4 must be the end entry with an empty name.
        EXPECT_STREQ(pClass->mpMemberFields[avExpected.size()].msName, "");
    }

    // Positions of the named fields in a saved file, in the order asked for.
    std::vector<size_t> FieldPositions(const std::string& asXml,
                                       const std::vector<std::string>& avNames)
    {
        // A missing name is kept as npos, so the result always lines up with avNames. The closing
        // quote in the search text keeps a name from matching a longer one that starts the same
        // way.
        std::vector<size_t> vPos;
        for (const std::string& sName : avNames)
            vPos.push_back(asXml.find("name=\"" + sName + "\""));
        return vPos;
    }

    //------------------------------------------------------------------

    TEST(SceneRecords, RegistrationsListFieldsInSaveOrder)
    {
        // This object serves to measure offsets. The type numbers below are literals, so a changed
        // enum value makes the test fail.
        cAreaEntity area;
        ExpectRegistration(
            "cAreaEntity",
            {{"msName", 4, OffsetIn(area, area.msName), sizeof(tString)},
             {"msType", 4, OffsetIn(area, area.msType), sizeof(tString)},
             {"m_mtxTransform", 9, OffsetIn(area, area.m_mtxTransform), sizeof(cMatrixf)},
             {"mvSize", 8, OffsetIn(area, area.mvSize), sizeof(cVector3f)}});

        cStartPosEntity start;
        ExpectRegistration(
            "cStartPosEntity",
            {{"msName", 4, OffsetIn(start, start.msName), sizeof(tString)},
             {"m_mtxTransform", 9, OffsetIn(start, start.m_mtxTransform), sizeof(cMatrixf)}});
        // Declared the other way round.
        EXPECT_GT(OffsetIn(start, start.msName), OffsetIn(start, start.m_mtxTransform));

        EXPECT_EQ(area.Serialize_GetTopClass(), "cAreaEntity");
        EXPECT_EQ(start.Serialize_GetTopClass(), "cStartPosEntity");
    }

    TEST(SceneRecords, SavedFilesWriteFieldsInRegistrationOrder)
    {
        vyrtest::LogCapture logCapture;
        vyrtest::TempDir dir;

        cAreaEntity area("door_trigger");
        area.msType = "Script";
        cStartPosEntity start("spawn");

        struct Case
        {
            const char* name;
            iSerializable* record;
            std::vector<std::string> order;
        };
        const Case cases[] = {
            {"area", &area, {"msName", "msType", "m_mtxTransform", "mvSize"}},
            {"start position", &start, {"msName", "m_mtxTransform"}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const std::string sFile = dir.File(std::string(c.name) + ".sav");
            ASSERT_TRUE(cSerializeClass::SaveToFile(c.record, cString::To16Char(sFile), "Save"));

            const std::vector<size_t> vPos = FieldPositions(vyrtest::ReadFile(sFile), c.order);
            for (size_t i = 0; i < vPos.size(); ++i)
            {
                // Presence is checked before order because npos is the largest size_t: a missing
                // field would otherwise pass as standing after the previous one.
                ASSERT_NE(vPos[i], std::string::npos) << c.order[i];
                if (i > 0)
                {
                    EXPECT_LT(vPos[i - 1], vPos[i]) << c.order[i - 1] << " before " << c.order[i];
                }
            }
        }
    }

    TEST(SceneRecords, LoadingThroughTheRegistryFillsEveryField)
    {
        vyrtest::LogCapture logCapture;
        vyrtest::TempDir dir;
        const tWString sAreaFile = cString::To16Char(dir.File("area.sav"));
        const tWString sStartFile = cString::To16Char(dir.File("start.sav"));

        // A move combined with a turn gives a matrix that is not symmetric, so swapped rows and
        // columns would show after loading.
        const cMatrixf mtxTransform = cMath::MatrixMul(cMath::MatrixTranslate(cVector3f(1, 2, 3)),
                                                       cMath::MatrixRotateY(0.5f));

        cAreaEntity area("cellar");
        area.msType = "Liquid";
        area.m_mtxTransform = mtxTransform;
        area.mvSize = cVector3f(4, 0.5f, 2);
        ASSERT_TRUE(cSerializeClass::SaveToFile(&area, sAreaFile, "Save"));

        cStartPosEntity start("hall");
        start.m_mtxTransform = mtxTransform;
        ASSERT_TRUE(cSerializeClass::SaveToFile(&start, sStartFile, "Save"));

        // The create functions give empty records for the loader to fill.
        std::unique_ptr<iSerializable> pArea(
            cSerializeClass::GetClass("cAreaEntity")->mpCreateFunc());
        // The cast gives null if the create function built another type. pArea keeps ownership;
        // pLoadedArea only borrows the object.
        cAreaEntity* pLoadedArea = dynamic_cast<cAreaEntity*>(pArea.get());
        ASSERT_NE(pLoadedArea, nullptr);
        // Empty strings before the load show that the values checked afterwards came from the
        // file.
        EXPECT_EQ(pLoadedArea->msName, "");
        EXPECT_EQ(pLoadedArea->msType, "");

        ASSERT_TRUE(cSerializeClass::LoadFromFile(pLoadedArea, sAreaFile));
        EXPECT_EQ(pLoadedArea->msName, "cellar");
        EXPECT_EQ(pLoadedArea->msType, "Liquid");
        // The sine and cosine in the matrix pass through text, so they are compared with a
        // tolerance. The size below uses 4, 0.5 and 2, which short decimals hold exactly.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(pLoadedArea->m_mtxTransform.v[i], mtxTransform.v[i], 1e-5f) << i;
        EXPECT_EQ(pLoadedArea->mvSize, cVector3f(4, 0.5f, 2));

        std::unique_ptr<iSerializable> pStart(
            cSerializeClass::GetClass("cStartPosEntity")->mpCreateFunc());
        cStartPosEntity* pLoadedStart = dynamic_cast<cStartPosEntity*>(pStart.get());
        ASSERT_NE(pLoadedStart, nullptr);
        EXPECT_EQ(pLoadedStart->msName, "");
        ASSERT_TRUE(cSerializeClass::LoadFromFile(pLoadedStart, sStartFile));
        EXPECT_EQ(pLoadedStart->GetName(), "hall");
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(pLoadedStart->m_mtxTransform.v[i], mtxTransform.v[i], 1e-5f) << i;
    }
} // namespace

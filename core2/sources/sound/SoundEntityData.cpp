/*
 * Loads a sound entity description from XML and hands out the sound names in it. The names are
 * kept in one list per type (main, start and stop), next to playback settings such as volume,
 * distances and looping. CreateFromFile fills both; afterwards callers can preload the sounds,
 * fetch names by index or draw one at random. The random draw remembers its last pick per type, so
 * it can avoid repeating it.
 */
#include "sound/SoundEntityData.h"

#include "math/Math.h"
#include "resources/LowLevelResources.h"
#include "resources/Resources.h"
#include "resources/SoundManager.h"
#include "resources/XmlDocument.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/XmlNesting.h"

namespace vyr
{
    namespace
    {
        // Gives methods that return a reference something lasting to refer to when there is no
        // name.
        const tString gsEmpty;

        // Only the text "true" (any case) is true; a missing attribute takes the default.
        bool ReadBool(cXmlElement* apElem, const char* asName, bool abDefault)
        {
            const char* pText = apElem->GetAttribute(asName);
            if (pText == nullptr)
                return abDefault;
            // A value such as "1" therefore reads as false, even for Use3D, whose default is true.
            return cString::ToLowerCase(pText) == "true";
        }

        void ReadNames(cXmlElement* apSounds, const char* asChild, tStringVec& avNames)
        {
            cXmlElement* pList = apSounds->GetFirstElement(asChild);
            if (pList == nullptr)
                return;
            cXmlNodeListIterator it = pList->GetChildIterator();
            while (it.HasNext())
            {
                // Nodes that are not elements, such as XML comments, are skipped. The tag of the
                // child is not checked, and a child without a File attribute adds an empty name.
                cXmlElement* pElem = it.Next()->ToElement();
                if (pElem)
                    avNames.push_back(pElem->GetAttributeString("File", ""));
            }
        }
    } // namespace

    cSoundEntityData::cSoundEntityData(const tString& asName, cResources* apResources,
                                       cSound* apSound)
        : iResourceBase(asName, tWString(), 0), mpResources(apResources), mpSound(apSound)
    {
    }

    // Returns true only if both the SOUNDS and PROPERTIES elements were found. Missing attributes
    // are no error, as they take the defaults given below.
    bool cSoundEntityData::CreateFromFile(const tWString& asFile)
    {
        msFullPath = asFile;
        const tString sPath = cString::To8Char(asFile);
        if (mpResources == nullptr || mpResources->GetLowLevel() == nullptr)
            return false;
        // The nesting check runs before a document is even created, and its failure is reported
        // with the same message as a failed parse.
        if (!cXmlNesting::FileWithin(asFile))
        {
            Error("Couldn't load sound entity data '%s'!\n", sPath.c_str());
            return false;
        }
        iXmlDocument* pDoc = mpResources->GetLowLevel()->CreateXmlDocument("");
        if (pDoc == nullptr)
            return false;
        // From here on there is one way out, so the document is freed on success and failure
        // alike.
        bool bOk = false;
        if (!pDoc->CreateFromFile(asFile))
        {
            Error("Couldn't load sound entity data '%s'!\n", sPath.c_str());
        }
        else if (cXmlElement* pSounds = pDoc->GetFirstElement("SOUNDS"); pSounds == nullptr)
        {
            Error("Couldn't find SOUNDS element in '%s'!\n", sPath.c_str());
        }
        else
        {
            // Names are added before PROPERTIES is looked up, so a file without that element
            // returns false but leaves its names in the lists.
            ReadNames(pSounds, "Main", mvSoundNameVecs[eSoundEntityType_Main]);
            ReadNames(pSounds, "Start", mvSoundNameVecs[eSoundEntityType_Start]);
            ReadNames(pSounds, "Stop", mvSoundNameVecs[eSoundEntityType_Stop]);

            cXmlElement* pProps = pDoc->GetFirstElement("PROPERTIES");
            if (pProps == nullptr)
            {
                Error("Couldn't find PROPERTIES element in '%s'!\n", sPath.c_str());
            }
            else
            {
                mbUse3D = ReadBool(pProps, "Use3D", true);
                mbLoop = ReadBool(pProps, "Loop", true);
                mbStream = ReadBool(pProps, "Stream", true);
                mbBlockable = ReadBool(pProps, "Blockable", false);
                mfBlockVolumeMul = pProps->GetAttributeFloat("BlockVolumeMul", 0.6f);
                mfVolume = pProps->GetAttributeFloat("Volume", 1);
                mfMaxDistance = pProps->GetAttributeFloat("MaxDistance", 1);
                mfMinDistance = pProps->GetAttributeFloat("MinDistance", 1);
                mbFadeStart = ReadBool(pProps, "FadeStart", true);
                mbFadeStop = ReadBool(pProps, "FadeStop", true);
                mfRandom = pProps->GetAttributeFloat("Random", 1);
                mfInterval = pProps->GetAttributeFloat("Interval", 0);
                mlPriority = pProps->GetAttributeInt("Priority", 0);
                bOk = true;
            }
        }
        delete pDoc;
        return bOk;
    }

    // Returns an empty name for an empty list. The result refers into the list, so it must not be
    // held across AddSoundName, which can move the strings.
    const tString& cSoundEntityData::GetRandomSoundName(eSoundEntityType aType, bool abSkipPrevious)
    {
        tStringVec& vNames = mvSoundNameVecs[aType];
        int lNum = static_cast<int>(vNames.size());
        if (lNum == 0)
            return gsEmpty;
        if (lNum == 1)
            return vNames[0];

        // This is a reference, so the assignment at the end stores the pick for the next call.
        int& lPrev = mvPreviousIdx[aType];
        int lIdx;
        // Skipping needs at least three names; with two it would merely alternate between them.
        // The range check on the previous index also covers the case where there is no valid
        // earlier pick.
        if (abSkipPrevious && lNum >= 3 && lPrev >= 0 && lPrev < lNum)
        {
            // Draws from the indices after the previous one and wraps around, which leaves out
            // just the previous one. With 4 names and previous index 2 the draw is 3 to 5, which
            // becomes 3, 0 or 1, without any need to draw again.
            lIdx = cMath::RandRectl(lPrev + 1, lPrev + lNum - 1);
            if (lIdx >= lNum)
                lIdx -= lNum;
        }
        else
        {
            lIdx = cMath::RandRectl(0, lNum - 1);
        }
        lPrev = lIdx;
        return vNames[lIdx];
    }

    void cSoundEntityData::PreloadSounds()
    {
        // Streamed sounds are not preloaded, so mbStream must already have been read from the
        // file.
        if (mbStream)
            return;
        PreloadSoundsOfType(eSoundEntityType_Main);
        PreloadSoundsOfType(eSoundEntityType_Start);
        PreloadSoundsOfType(eSoundEntityType_Stop);
    }

    void cSoundEntityData::PreloadSoundsOfType(eSoundEntityType aType)
    {
        if (mpResources == nullptr || mpResources->GetSoundManager() == nullptr)
            return;
        // The returned data is not kept here; the call is made for its effect on the sound
        // manager. The first false asks for data that is not streamed.
        for (const tString& sName : mvSoundNameVecs[aType])
            mpResources->GetSoundManager()->CreateSoundData(sName, false, false);
    }

    const tString& cSoundEntityData::GetSoundName(eSoundEntityType aType, int alIdx) const
    {
        const tStringVec& vNames = mvSoundNameVecs[aType];
        // An index out of range gives an empty name instead of an error, so a caller can't tell it
        // from an entry that is itself empty.
        if (alIdx < 0 || alIdx >= static_cast<int>(vNames.size()))
            return gsEmpty;
        return vNames[alIdx];
    }

    int cSoundEntityData::GetSoundNum(eSoundEntityType aType) const
    {
        return static_cast<int>(mvSoundNameVecs[aType].size());
    }

    void cSoundEntityData::SetSoundName(const tString& asName, eSoundEntityType aType, int alIdx)
    {
        tStringVec& vNames = mvSoundNameVecs[aType];
        // Only existing entries can be replaced; an index equal to the size is ignored, and
        // growing the list is left to AddSoundName.
        if (alIdx < 0 || alIdx >= static_cast<int>(vNames.size()))
            return;
        vNames[alIdx] = asName;
    }

    void cSoundEntityData::AddSoundName(const tString& asName, eSoundEntityType aType)
    {
        mvSoundNameVecs[aType].push_back(asName);
    }
} // namespace vyr

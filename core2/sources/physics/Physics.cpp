/*
 * Owns the physics worlds and the named surface data, and ages a list of recent impacts.
 * LoadSurfaceData reads materials from XML into a map, and CreateWorld turns the entries present
 * at that moment into materials of the new world, so surface files should be loaded before the
 * worlds that need them. Update runs apart from this and just drops impacts that have grown too
 * old. Worlds and surface data belong to this object and are deleted with it, unless a world is
 * given to DestroyWorld earlier.
 */
#include "physics/Physics.h"

#include <algorithm>

#include "physics/LowLevelPhysics.h"

#include <tinyxml.h>

#include "physics/PhysicsWorld.h"
#include "physics/SurfaceData.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"
#include "system/XmlFile.h"

namespace vyr
{
    // mpResources starts as null, and CreateSurfaceData hands on whatever it holds at the time, so
    // surfaces made before it is set receive null.
    cPhysics::cPhysics(iLowLevelPhysics* apLowLevelPhysics)
        : iUpdateable("VYR_Physics"), mpLowLevelPhysics(apLowLevelPhysics), mpResources(nullptr),
          mfImpactDuration(0.4f), mlMaxImpacts(6)
    {
    }

    cPhysics::~cPhysics()
    {
        Log("Exiting Physics Module\n");
        Log("--------------------------------------------------------\n");
        // Worlds go before the surface data that filled them. Those already destroyed through
        // DestroyWorld have left the list and aren't deleted twice.
        STLDeleteAll(mlstWorlds);
        STLMapDeleteAll(m_mapSurfaceData);
        Log("--------------------------------------------------------\n\n");
    }

    void cPhysics::Update(float afTimeStep)
    {
        UpdateImpactCounts(afTimeStep);
    }

    // Returns null, with nothing registered, when the low-level layer can't make a world. The
    // caller gets a pointer it may use but not delete directly, since the list still holds it;
    // DestroyWorld is the way to end it early.
    iPhysicsWorld* cPhysics::CreateWorld(bool abLoadSurfaceData)
    {
        iPhysicsWorld* pWorld = mpLowLevelPhysics->CreateWorld();
        if (pWorld == nullptr)
            return nullptr;
        mlstWorlds.push_back(pWorld);
        if (abLoadSurfaceData)
        {
            for (auto& entry : m_mapSurfaceData)
                entry.second->ToMaterial(pWorld);
        }
        return pWorld;
    }

    void cPhysics::DestroyWorld(iPhysicsWorld* apWorld)
    {
        // The pointer must leave the list before the delete, or the destructor would delete it
        // again. A null world is harmless here, as deleting null does nothing.
        tPhysicsWorldList::iterator it = std::find(mlstWorlds.begin(), mlstWorlds.end(), apWorld);
        if (it != mlstWorlds.end())
            mlstWorlds.erase(it);
        delete apWorld;
    }

    // Entries are ages that grow by the time step. With the limit at 0.4 and a step of 0.1, an age
    // of 0.25 becomes 0.35 and stays, while 0.35 becomes 0.45 and is removed. erase returns the
    // next entry, so the iterator moves on just when nothing was erased.
    void cPhysics::UpdateImpactCounts(float afTimeStep)
    {
        for (std::list<float>::iterator it = mlstImpactCounts.begin();
             it != mlstImpactCounts.end();)
        {
            *it += afTimeStep;
            if (*it > mfImpactDuration)
                it = mlstImpactCounts.erase(it);
            else
                ++it;
        }
    }

    // Asking again for a known name returns the existing object, so a name has one entry and
    // earlier pointers stay valid. The map owns the result.
    cSurfaceData* cPhysics::CreateSurfaceData(const tString& asName)
    {
        tSurfaceDataMap::iterator it = m_mapSurfaceData.find(asName);
        if (it != m_mapSurfaceData.end())
            return it->second;
        cSurfaceData* pData = new cSurfaceData(asName, this, mpResources);
        m_mapSurfaceData[asName] = pData;
        return pData;
    }

    cSurfaceData* cPhysics::GetSurfaceData(const tString& asName)
    {
        // Uses find because operator[] would insert a null entry for an unknown name, which
        // CreateWorld would then call through.
        tSurfaceDataMap::iterator it = m_mapSurfaceData.find(asName);
        return it != m_mapSurfaceData.end() ? it->second : nullptr;
    }

    // Case is ignored, so "MAX" and "max" match. A null name, as TinyXML gives for an absent
    // attribute, and an unknown word both mean average.
    ePhysicsMaterialCombMode cPhysics::GetCombMode(const char* apName)
    {
        if (apName == nullptr)
            return ePhysicsMaterialCombMode_Average;
        const tString sMode = cString::ToLowerCase(apName);
        if (sMode == "min")
            return ePhysicsMaterialCombMode_Min;
        if (sMode == "max")
            return ePhysicsMaterialCombMode_Max;
        if (sMode == "multiply")
            return ePhysicsMaterialCombMode_Multiply;
        return ePhysicsMaterialCombMode_Average;
    }

    namespace
    {
        float AttrFloat(const TiXmlElement* apElem, const char* asName, float afDefault)
        {
            // Attribute returns null when the element lacks the name; that null is passed on
            // together with the default.
            return cString::ToFloat(apElem->Attribute(asName), afDefault);
        }
        int AttrInt(const TiXmlElement* apElem, const char* asName, int alDefault)
        {
            return cString::ToInt(apElem->Attribute(asName), alDefault);
        }
        tString AttrString(const TiXmlElement* apElem, const char* asName)
        {
            return cString::ToString(apElem->Attribute(asName), "");
        }

        // Adds one entry to the surface for each matching child element. abHit chooses between the
        // hit and the impact entries, which share the same attributes.
        void ReadImpacts(const TiXmlElement* apMaterial, const char* asElement,
                         cSurfaceData* apData, bool abHit)
        {
            for (const TiXmlElement* pElem = apMaterial->FirstChildElement(asElement);
                 pElem != nullptr; pElem = pElem->NextSiblingElement(asElement))
            {
                const float fMinSpeed = AttrFloat(pElem, "MinSpeed", 1);
                cSurfaceImpactData* pImpact =
                    abHit ? apData->CreateHitData(fMinSpeed) : apData->CreateImpactData(fMinSpeed);
                pImpact->SetSoundName(AttrString(pElem, "SoundName"));
                pImpact->SetPSName(AttrString(pElem, "PSName"));
                pImpact->SetPSPrio(AttrInt(pElem, "PSPrio", 10));
            }
        }
    } // namespace

    // Returns false just when the file can't be loaded. A document without a root element counts
    // as loaded and adds nothing, and files can be loaded one after another into the same map.
    bool cPhysics::LoadSurfaceData(const tString& asFile)
    {
        TiXmlDocument xmlDoc;
        if (cXmlFile::Load(cString::To16Char(asFile), xmlDoc) != eXmlFileResult::Loaded)
        {
            Error("Couldn't load XML file '%s'!\n", asFile.c_str());
            return false;
        }

        const TiXmlElement* pRoot = xmlDoc.RootElement();
        if (pRoot == nullptr)
            return true;
        for (const TiXmlElement* pElem = pRoot->FirstChildElement("Material"); pElem != nullptr;
             pElem = pElem->NextSiblingElement("Material"))
        {
            // The name is the map key, so a material without one is skipped before anything is
            // created for it.
            const tString sName = AttrString(pElem, "Name");
            if (sName.empty())
                continue;
            // The first definition of a name is the one worlds see.
            if (GetSurfaceData(sName) != nullptr)
                continue;
            cSurfaceData* pData = CreateSurfaceData(sName);

            // From here each attribute is optional and falls back to the value given beside it.
            pData->mfElasticity = AttrFloat(pElem, "Elasticity", 0.5f);
            pData->mfKineticFriction = AttrFloat(pElem, "KineticFriction", 0.3f);
            pData->mfStaticFriction = AttrFloat(pElem, "StaticFriction", 0.3f);
            pData->mlPriority = AttrInt(pElem, "Priority", 0);
            pData->mElasticityMode = GetCombMode(pElem->Attribute("ElasticityMode"));
            pData->mFrictionMode = GetCombMode(pElem->Attribute("FrictionMode"));
            pData->msStepType = AttrString(pElem, "StepType");

            pData->mfMinScrapeSpeed = AttrFloat(pElem, "MinScrapeSpeed", 0.7f);
            pData->mfMinScrapeFreq = AttrFloat(pElem, "MinScrapeFreq", 0.7f);
            pData->mfMinScrapeFreqSpeed = AttrFloat(pElem, "MinScrapeFreqSpeed", 0.7f);
            pData->mfMiddleScrapeSpeed = AttrFloat(pElem, "MiddleScrapeSpeed", 1.2f);
            pData->mfMaxScrapeFreqSpeed = AttrFloat(pElem, "MaxScrapeFreqSpeed", 3);
            pData->mfMaxScrapeFreq = AttrFloat(pElem, "MaxScrapeFreq", 2);
            pData->mlMinScrapeContacts = AttrInt(pElem, "MinScrapeContacts", 4);
            pData->msScrapeSoundName = AttrString(pElem, "ScrapeSoundName");

            pData->mfMinRollSpeed = AttrFloat(pElem, "MinRollSpeed", 0.7f);
            pData->mfMinRollFreq = AttrFloat(pElem, "MinRollFreq", 0.7f);
            pData->mfMinRollVolume = AttrFloat(pElem, "MinRollVolume", 0.7f);
            pData->mfMinRollFreqSpeed = AttrFloat(pElem, "MinRollFreqSpeed", 0.7f);
            pData->mfMiddleRollSpeed = AttrFloat(pElem, "MiddleRollSpeed", 1.2f);
            pData->mfMaxRollFreqSpeed = AttrFloat(pElem, "MaxRollFreqSpeed", 3);
            pData->mfMaxRollFreq = AttrFloat(pElem, "MaxRollFreq", 2);
            pData->mfMaxRollVolume = AttrFloat(pElem, "MaxRollVolume", 2);
            pData->msRollSoundName = AttrString(pElem, "RollSoundName");

            tStringVec vAxes;
            cString::GetStringVec(AttrString(pElem, "RollAxis"), vAxes);
            // Axes are combined as bits, so listing x and z sets both flags. Case is ignored and
            // unknown names add nothing.
            for (const tString& sAxis : vAxes)
            {
                const tString sLower = cString::ToLowerCase(sAxis);
                if (sLower == "x")
                    pData->mlRollAxisFlags |= eSurfaceRollAxis_X;
                else if (sLower == "y")
                    pData->mlRollAxisFlags |= eSurfaceRollAxis_Y;
                else if (sLower == "z")
                    pData->mlRollAxisFlags |= eSurfaceRollAxis_Z;
            }

            // The two element names feed separate entries: Impact goes to CreateImpactData and Hit
            // to CreateHitData.
            ReadImpacts(pElem, "Impact", pData, false);
            ReadImpacts(pElem, "Hit", pData, true);
        }
        return true;
    }
} // namespace vyr

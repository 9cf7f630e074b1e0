/*
 * Turns the XML description of one particle emitter into a settings object and builds emitters
 * from it. LoadFromElement reads the attributes, replacing unusable numbers with defaults, and
 * calls LoadMaterials halfway through, once the values that method needs are set. Create then
 * hands a pointer to this object to each new emitter, which reads the settings while it runs. The
 * object also serves as the ray-cast callback for those emitters: CheckCollision starts a ray,
 * OnIntersect picks the nearest hit, and the result travels between the two in members shared by
 * the emitters of this data.
 */
#include <cmath>

#include "graphics/Material.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "resources/MaterialManager.h"
#include "resources/Resources.h"
#include "resources/XmlDocument.h"
#include "scene/ParticleEmitter_UserData.h"
#include "system/LowLevelSystem.h"
#include "system/String.h"

namespace vyr
{
    namespace
    {
        // Larger magnitudes are no particle setting but a broken file; products of a few of
        // them must still be finite.
        const float kMaxFileValue = 1e6f;

        // The limit is inclusive: 1000000 and -1000000 pass, 1000001 does not. Five factors of 1e6
        // multiply to 1e30, which still fits a float with its maximum of about 3.4e38.
        bool Usable(float afX)
        {
            return std::isfinite(afX) && std::fabs(afX) <= kMaxFileValue;
        }

        // apValue is the raw attribute text and may be null, which must not reach a %s. The
        // precision in the format cuts the text to 64 characters, so a damaged file cannot flood
        // the log.
        void WarnUnusable(const tString& asEmitter, const char* apName, const char* apValue)
        {
            Warning("Particle emitter '%s': %s '%.64s' is not a usable value, using the "
                    "default\n",
                    asEmitter.c_str(), apName, apValue != nullptr ? apValue : "");
        }

        // The check runs on the parsed number, while the warning shows the text as it stands in
        // the file. asEmitter is used for that warning alone.
        float ReadFloat(cXmlElement* apElement, const char* apName, float afDefault,
                        const tString& asEmitter)
        {
            const float fValue = apElement->GetAttributeFloat(apName, afDefault);
            if (Usable(fValue))
                return fValue;
            WarnUnusable(asEmitter, apName, apElement->GetAttribute(apName));
            return afDefault;
        }

        // One bad component rejects the whole vector, so a result never mixes file values with
        // default ones.
        cVector2f ReadVector2f(cXmlElement* apElement, const char* apName,
                               const cVector2f& avDefault, const tString& asEmitter)
        {
            const cVector2f vValue = apElement->GetAttributeVector2f(apName, avDefault);
            if (Usable(vValue.x) && Usable(vValue.y))
                return vValue;
            WarnUnusable(asEmitter, apName, apElement->GetAttribute(apName));
            return avDefault;
        }

        cVector3f ReadVector3f(cXmlElement* apElement, const char* apName,
                               const cVector3f& avDefault, const tString& asEmitter)
        {
            const cVector3f vValue = apElement->GetAttributeVector3f(apName, avDefault);
            if (Usable(vValue.x) && Usable(vValue.y) && Usable(vValue.z))
                return vValue;
            WarnUnusable(asEmitter, apName, apElement->GetAttribute(apName));
            return avDefault;
        }

        // Components are checked for being finite and within the file limit, not for lying between
        // 0 and 1, so a channel of 2 is kept as it is.
        cColor ReadColor(cXmlElement* apElement, const char* apName, const cColor& aDefault,
                         const tString& asEmitter)
        {
            const cColor value = apElement->GetAttributeColor(apName, aDefault);
            if (Usable(value.r) && Usable(value.g) && Usable(value.b) && Usable(value.a))
                return value;
            WarnUnusable(asEmitter, apName, apElement->GetAttribute(apName));
            return aDefault;
        }

        // Lower-casing makes the keywords case-insensitive: "Beam" and "BEAM" both match "beam".
        // The words compared with the result must therefore be written in lower case.
        tString GetWord(cXmlElement* apElement, const char* apName, const char* apDefault)
        {
            return cString::ToLowerCase(apElement->GetAttributeString(apName, apDefault));
        }

        // Takes degrees as written in the file; the rotation code works in radians. An angle of
        // 180 becomes about 3.1416.
        cVector2f ToRad(const cVector2f& avDeg)
        {
            return cVector2f(cMath::ToRad(avDeg.x), cMath::ToRad(avDeg.y));
        }

        cVector3f ToRad(const cVector3f& avDeg)
        {
            return cVector3f(cMath::ToRad(avDeg.x), cMath::ToRad(avDeg.y), cMath::ToRad(avDeg.z));
        }

        // Serves both the start position and the start velocity. A word that is not "sphere",
        // misspelled ones included, selects the box.
        ePEStartPosType ToStartPosType(const tString& asWord)
        {
            return asWord == "sphere" ? ePEStartPosType_Sphere : ePEStartPosType_Box;
        }
    } // namespace

    // Sets up just the animation values and the collision state. The settings come from
    // LoadFromElement, which has to run before Create, because the emitter's constructor already
    // reads them.
    cParticleEmitterData_UserData::cParticleEmitterData_UserData(const tString& asName,
                                                                 cResources* apResources,
                                                                 cGraphics* apGraphics)
        : iParticleEmitterData(asName, apResources, apGraphics), mfMaterialFps(0),
          mfMaxMaterialFrame(0), mfClosestDist(0), mbCollided(false), mpCollideNormal(nullptr),
          mpCollidePos(nullptr)
    {
    }

    cParticleEmitterData_UserData::~cParticleEmitterData_UserData() {}

    //------------------------------------------------------------------

    void cParticleEmitterData_UserData::LoadFromElement(cXmlElement* apElement)
    {
        // A null element leaves the object as it was, without loading any materials.
        if (apElement == nullptr)
            return;
        cXmlElement* e = apElement;

        // Read first because the warnings further down name the emitter by it.
        msName = e->GetAttributeString("Name", "");
        // The keyword attributes share one pattern: a single word is tested and everything else
        // falls back to the default type, without a warning.
        mPEType = GetWord(e, "PEType", "normal") == "beam" ? ePEType_Beam : ePEType_Normal;

        // The pool is allocated from this number: a broken file must not ask for nothing or
        // for gigabytes.
        const int lMaxParticles = e->GetAttributeInt("MaxParticleNum", 1);
        mlMaxParticleNum = lMaxParticles;
        if (lMaxParticles < kMinParticleNum || lMaxParticles > kMaxParticleNum)
        {
            // Only the side that was exceeded matters here: a count below the minimum is raised to
            // it, otherwise the count was too high and drops to the maximum. The clamped number is
            // what the warning reports as used.
            mlMaxParticleNum = lMaxParticles < kMinParticleNum ? kMinParticleNum : kMaxParticleNum;
            Warning("Particle emitter '%s': MaxParticleNum %d is out of range, using %d\n",
                    msName.c_str(), lMaxParticles, mlMaxParticleNum);
        }

        mbRespawn = e->GetAttributeBool("Respawn", false);
        mfParticlesPerSecond = ReadFloat(e, "ParticlesPerSecond", 1, msName);
        mfStartTimeOffset = ReadFloat(e, "StartTimeOffset", 0, msName);

        // Warm-up and animation timing are checked where they are used.
        mfWarmUpTime = e->GetAttributeFloat("WarmUpTime", 0);
        mfWarmUpStepsPerSec = e->GetAttributeFloat("WarmUpStepsPerSec", 60);

        mfMinPauseLength = ReadFloat(e, "MinPauseLength", 0, msName);
        mfMaxPauseLength = ReadFloat(e, "MaxPauseLength", 0, msName);
        mfMinPauseInterval = ReadFloat(e, "MinPauseInterval", 0, msName);
        mfMaxPauseInterval = ReadFloat(e, "MaxPauseInterval", 0, msName);

        mvPosOffset = ReadVector3f(e, "PosOffset", cVector3f(0, 0, 0), msName);
        // The range check sees the degrees from the file and the conversion comes after it, so a
        // warning concerns the number the author of the file can find there.
        mvAngleOffset = ToRad(ReadVector3f(e, "AngleOffset", cVector3f(0, 0, 0), msName));

        // The material count and the animation length are stored as read. LoadMaterials caps the
        // count and tests the length before dividing by it.
        mlMaterialNum = e->GetAttributeInt("MaterialNum", 1);
        mfAnimationLength = e->GetAttributeFloat("AnimationLength", 1);
        msMaterial = e->GetAttributeString("Material", "");

        mvSubDiv = cString::ToVector2l(e->GetAttribute("SubDiv"), cVector2l(1, 1));
        mSubDivType = GetWord(e, "SubDivType", "random") == "animation" ? ePESubDivType_Animation
                                                                        : ePESubDivType_Random;

        // Depends on msMaterial, mlMaterialNum and mfAnimationLength, so those three have to be
        // read above this call.
        LoadMaterials();

        // The type decides which of the following ranges count: the box uses MinStartPos and
        // MaxStartPos, the sphere uses the angles and radii. Both sets are read regardless.
        mStartPosType = ToStartPosType(GetWord(e, "StartPosType", "box"));
        mvMinStartPos = ReadVector3f(e, "MinStartPos", cVector3f(0, 0, 0), msName);
        mvMaxStartPos = ReadVector3f(e, "MaxStartPos", cVector3f(0, 0, 0), msName);
        mvMinStartAngles = ToRad(ReadVector2f(e, "MinStartAngles", cVector2f(0, 0), msName));
        mvMaxStartAngles = ToRad(ReadVector2f(e, "MaxStartAngles", cVector2f(0, 0), msName));
        mfMinStartRadius = ReadFloat(e, "MinStartRadius", 0, msName);
        mfMaxStartRadius = ReadFloat(e, "MaxStartRadius", 0, msName);

        // Works like the start position: the box uses the velocity vectors, the sphere uses the
        // angles and a speed.
        mStartVelType = ToStartPosType(GetWord(e, "StartVelType", "box"));
        mvMinStartVel = ReadVector3f(e, "MinStartVel", cVector3f(0, 0, 0), msName);
        mvMaxStartVel = ReadVector3f(e, "MaxStartVel", cVector3f(0, 0, 0), msName);
        mvMinStartVelAngles = ToRad(ReadVector2f(e, "MinStartVelAngles", cVector2f(0, 0), msName));
        mvMaxStartVelAngles = ToRad(ReadVector2f(e, "MaxStartVelAngles", cVector2f(0, 0), msName));
        mfMinStartVelSpeed = ReadFloat(e, "MinStartVelSpeed", 0, msName);
        mfMaxStartVelSpeed = ReadFloat(e, "MaxStartVelSpeed", 0, msName);

        // The factor applies per second. The default of 0 does not stop particles: UpdateParticle
        // treats 0 as no factor at all, and a VelMaximum of 0 likewise means no speed limit.
        mfMinSpeedMultiply = ReadFloat(e, "MinSpeedMultiply", 0, msName);
        mfMaxSpeedMultiply = ReadFloat(e, "MaxSpeedMultiply", 0, msName);
        mvMinStartAcc = ReadVector3f(e, "MinStartAcc", cVector3f(0, 0, 0), msName);
        mvMaxStartAcc = ReadVector3f(e, "MaxStartAcc", cVector3f(0, 0, 0), msName);
        mfMinVelMaximum = ReadFloat(e, "MinVelMaximum", 0, msName);
        mfMaxVelMaximum = ReadFloat(e, "MaxVelMaximum", 0, msName);
        mbUsesDirection = e->GetAttributeBool("UsesDirection", false);

        const tString sGravity = GetWord(e, "GravityType", "none");
        mGravityType = sGravity == "vector"   ? ePEGravityType_Vector
                       : sGravity == "center" ? ePEGravityType_Center
                                              : ePEGravityType_None;
        // With "center" gravity only the y component is used, as a signed strength along the line
        // from the centre to the particle.
        mvGravityAcc = ReadVector3f(e, "GravityAcc", cVector3f(0, 0, 0), msName);

        mCoordSystem = GetWord(e, "CoordSystem", "world") == "local" ? ePECoordSystem_Local
                                                                     : ePECoordSystem_World;

        mbUsePartSpin = e->GetAttributeBool("UsePartSpin", false);
        mPartSpinType = GetWord(e, "PartSpinType", "constant") == "movement"
                            ? ePEPartSpinType_Movement
                            : ePEPartSpinType_Constant;
        // The meaning depends on PartSpinType. For "constant" these are radians per second, for
        // "movement" they are multiplied by the particle's speed. Neither goes through ToRad,
        // unlike the angles above.
        mfMinSpinRange = ReadFloat(e, "MinSpinRange", 0, msName);
        mfMaxSpinRange = ReadFloat(e, "MaxSpinRange", 0, msName);

        mbUseRevolution = e->GetAttributeBool("UseRevolution", false);
        mvMinRevVel = ReadVector3f(e, "MinRevVel", cVector3f(0, 0, 0), msName);
        mvMaxRevVel = ReadVector3f(e, "MaxRevVel", cVector3f(0, 0, 0), msName);

        mfMinLifeSpan = ReadFloat(e, "MinLifeSpan", 0, msName);
        mfMaxLifeSpan = ReadFloat(e, "MaxLifeSpan", 0, msName);
        // Read for completeness: age is the only way a particle dies.
        (void)GetWord(e, "DeathType", "age");
        mDeathType = ePEDeathType_Age;
        msDeathPS = e->GetAttributeString("DeathPS", "");

        const tString sDraw = GetWord(e, "DrawType", "point");
        mDrawType = sDraw == "line"   ? ePEDrawType_Line
                    : sDraw == "axis" ? ePEDrawType_Axis
                                      : ePEDrawType_Point;

        // If y is 0 in both sizes, particles are square and take their side from x.
        mvMinStartSize = ReadVector2f(e, "MinStartSize", cVector2f(1, 1), msName);
        mvMaxStartSize = ReadVector2f(e, "MaxStartSize", cVector2f(1, 1), msName);
        // The three relative sizes are factors on the start size and default to 0, so a file that
        // gives none of them yields particles of size 0. The relative colours default to 1 and
        // leave the start colour unchanged.
        mfStartRelSize = ReadFloat(e, "StartRelSize", 0, msName);
        mfMiddleRelSize = ReadFloat(e, "MiddleRelSize", 0, msName);
        // Time and length are fractions of the life span. A time of 0.25 with a length of 0.5
        // holds the middle size from 25% to 75% of the life. The colour pair below follows the
        // same rule.
        mfMiddleRelSizeTime = ReadFloat(e, "MiddleRelSizeTime", 0, msName);
        mfMiddleRelSizeLength = ReadFloat(e, "MiddleRelSizeLength", 0, msName);
        mfEndRelSize = ReadFloat(e, "EndRelSize", 0, msName);

        mbMultiplyRGBWithAlpha = e->GetAttributeBool("MultiplyRGBWithAlpha", false);

        mMinStartColor = ReadColor(e, "MinStartColor", cColor(1, 1, 1, 1), msName);
        mMaxStartColor = ReadColor(e, "MaxStartColor", cColor(1, 1, 1, 1), msName);
        mStartRelColor = ReadColor(e, "StartRelColor", cColor(1, 1, 1, 1), msName);
        mMiddleRelColor = ReadColor(e, "MiddleRelColor", cColor(1, 1, 1, 1), msName);
        mfMiddleRelColorTime = ReadFloat(e, "MiddleRelColorTime", 0, msName);
        mfMiddleRelColorLength = ReadFloat(e, "MiddleRelColorLength", 0, msName);
        mEndRelColor = ReadColor(e, "EndRelColor", cColor(1, 1, 1, 1), msName);

        mbCollides = e->GetAttributeBool("Collides", false);
        mfMinBounceAmount = ReadFloat(e, "MinBounceAmount", 0, msName);
        mfMaxBounceAmount = ReadFloat(e, "MaxBounceAmount", 0, msName);
        // The number of hits a particle survives is drawn from this range. Values of 0 and 1 act
        // alike: the first hit ends the particle.
        mlMinCollisionMax = e->GetAttributeInt("MinCollisionMax", 0);
        mlMaxCollisionMax = e->GetAttributeInt("MaxCollisionMax", 0);
        // Collision passes per second. At the default of 0 no pass is made, even when Collides is
        // true.
        mlCollisionUpdateRate = e->GetAttributeInt("CollisionUpdateRate", 0);

        mbUseBeamNoise = e->GetAttributeBool("UseBeamNoise", false);
        mlLowFreqPoints = e->GetAttributeInt("LowFreqPoints", 4);
        mlHighFreqPoints = e->GetAttributeInt("HighFreqPoints", 5);
        mvMinLowFreqNoise = ReadVector3f(e, "MinLowFreqNoise", cVector3f(0, 0, 0), msName);
        mvMaxLowFreqNoise = ReadVector3f(e, "MaxLowFreqNoise", cVector3f(0, 0, 0), msName);
        mvMinHighFreqNoise = ReadVector3f(e, "MinHighFreqNoise", cVector3f(0, 0, 0), msName);
        mvMaxHighFreqNoise = ReadVector3f(e, "MaxHighFreqNoise", cVector3f(0, 0, 0), msName);
    }

    // Loads either one material or a numbered series, then derives the frame rate and the frame
    // limit that UpdateMotion uses to run through them.
    void cParticleEmitterData_UserData::LoadMaterials()
    {
        cMaterialManager* pManager =
            mpResources != nullptr ? mpResources->GetMaterialManager() : nullptr;

        // No name means no material, not a file called ".mat".
        if (pManager != nullptr && !msMaterial.empty())
        {
            // Counts of 1, 0 or less all load the single file with the plain name, without a
            // number.
            if (mlMaterialNum < 2)
            {
                AddMaterial(pManager->CreateMaterial(cString::SetFileExt(msMaterial, "mat")));
            }
            else
            {
                // Capped in a local copy, so mlMaterialNum still holds the number from the file
                // afterwards.
                int lNum = mlMaterialNum;
                if (lNum > kMaxMaterialNum)
                {
                    Warning("Particle emitter '%s': MaterialNum %d is out of range, loading %d\n",
                            msName.c_str(), lNum, kMaxMaterialNum);
                    lNum = kMaxMaterialNum;
                }
                for (int i = 1; i <= lNum; ++i)
                {
                    // Numbers start at 1 and have at least two digits. A material "smoke" with a
                    // count of 12 loads smoke01.mat to smoke09.mat, then smoke10.mat to
                    // smoke12.mat.
                    const tString sNum =
                        i < 10 ? "0" + cString::ToString(i, 0) : cString::ToString(i, 0);
                    AddMaterial(
                        pManager->CreateMaterial(cString::SetFileExt(msMaterial + sNum, "mat")));
                }
            }
        }

        // An animation length of 0 or less (or not a number) leaves the material still
        // rather than running an infinite or undefined frame rate.
        const float fCount = static_cast<float>(mvMaterials.size());
        // The rate follows from the entries in mvMaterials, not from MaterialNum. With 4 entries
        // and a length of 2 seconds, each frame lasts 0.5 seconds and the rate is 2 per second.
        mfMaterialFps = 0;
        if (fCount > 0 && mfAnimationLength > 0 && std::isfinite(mfAnimationLength))
            mfMaterialFps = 1.0f / (mfAnimationLength / fCount);
        // Kept just below the count so that a frame number cut down to an integer stays a valid
        // index: 4 materials give 3.9999, hence frames 0 to 3.
        mfMaxMaterialFrame = fCount - 0.0001f;
    }

    //------------------------------------------------------------------

    iParticleEmitter* cParticleEmitterData_UserData::Create(const tString& asName,
                                                            const cVector3f& avSize)
    {
        // The emitter receives the address of mvMaterials and of this object, not copies, so this
        // object has to outlive the emitters it creates. The caller gets the newly allocated
        // emitter.
        cParticleEmitter_UserData* pEmitter = new cParticleEmitter_UserData(
            asName, &mvMaterials, avSize, mpGraphics, mpResources, this);

        // The rotation is built first and the translation is then set on top, so PosOffset is not
        // turned by AngleOffset.
        cMatrixf mtx = cMath::MatrixRotate(mvAngleOffset, eEulerRotationOrder_XYZ);
        mtx.SetTranslation(mvPosOffset);
        pEmitter->SetMatrix(mtx);
        return pEmitter;
    }

    //------------------------------------------------------------------

    bool cParticleEmitterData_UserData::CheckCollision(const cVector3f& avStart,
                                                       const cVector3f& avEnd,
                                                       iPhysicsWorld* apPhysicsWorld,
                                                       cVector3f* apNormalOut,
                                                       cVector3f* apPointOut)
    {
        // The state of one query lives in this object, so a previous hit must be cleared before
        // each cast. Two casts through the same data must not overlap, or they would overwrite
        // each other's distance and output pointers. Hits at a distance of 99999 or more do not
        // count.
        mfClosestDist = 99999;
        mbCollided = false;
        mpCollideNormal = apNormalOut;
        mpCollidePos = apPointOut;
        // Returns with no hit, and the two outputs keep what the caller put there.
        if (apPhysicsWorld == nullptr)
            return false;
        // Passes this object as the callback. OnIntersect fills in mbCollided and the outputs
        // during the call, so the flag is read only after it.
        apPhysicsWorld->CastRay(this, avStart, avEnd, true, true, true, false);
        return mbCollided;
    }

    // Keeps the nearest hit by comparing distances, so the order in which bodies arrive does not
    // matter: hits at 5, 2 and 7 leave the one at 2. It returns true on every path, also for
    // bodies it ignores.
    bool cParticleEmitterData_UserData::OnIntersect(iPhysicsBody* apBody,
                                                    cPhysicsRayParams* apParams)
    {
        if (apBody == nullptr || apParams == nullptr)
            return true;
        // Inactive bodies and characters do not stop particles; a wall behind a character can
        // still become the nearest hit.
        if (!apBody->IsActive() || apBody->IsCharacter())
            return true;
        if (apParams->mfDist < mfClosestDist)
        {
            // The distance, normal and point have to be updated together, or the outputs would
            // describe a different hit than the one now held as nearest.
            mbCollided = true;
            mfClosestDist = apParams->mfDist;
            if (mpCollideNormal != nullptr)
                *mpCollideNormal = apParams->mvNormal;
            if (mpCollidePos != nullptr)
                *mpCollidePos = apParams->mvPoint;
        }
        return true;
    }
} // namespace vyr

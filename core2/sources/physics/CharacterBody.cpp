/*
 * Holds a character's collision bodies, one for each size, and runs its time step. Move gathers
 * input, Update turns it into speed and then into an offset, and the collision tests correct
 * mvPosition, which is the centre of the active size. The current body, the camera and the entity
 * are placed from mvPosition after those tests. A size is an index shared by mvShapes and
 * mvBodies, so both lists must grow together. The steps in Update hand each other state such as
 * the ground counter, the climbing flag and the force velocity, so their order matters.
 */
#include "physics/CharacterBody.h"

#include <cmath>

#include "math/Math.h"
#include "physics/CollideShape.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Camera.h"
#include "scene/Entity3D.h"
#include "system/LowLevelSystem.h"

namespace vyr
{
    // A scratch list shared by all characters. Its user clears it before filling it, so nothing
    // may rely on its contents between calls.
    std::vector<iPhysicsBody*> iCharacterBody::mvTempBodies;

    namespace
    {
        constexpr float kHalfPi = 1.5707964f;
        // The game's diagonal factor, kept as the literal it always was.
        constexpr float kDiagonalMul = 0.7071f;

        // The list must not be empty, since the sum is divided by its size. Callers push a value
        // first.
        template <class T> T Average(const std::list<T>& alstValues)
        {
            T sum = T(0);
            for (const T& value : alstValues)
                sum += value;
            return sum / static_cast<float>(alstValues.size());
        }

        // alMax must be at least 1: with 0 the value just added is dropped again and Average would
        // get an empty list. At most one value leaves per call, so a list that is already longer
        // than alMax keeps its length.
        template <class T> void PushHistory(std::list<T>& alstValues, const T& aValue, int alMax)
        {
            alstValues.push_back(aValue);
            if (static_cast<int>(alstValues.size()) > alMax)
                alstValues.pop_front();
        }
    } // namespace

    iCharacterBody::iCharacterBody(const tString& asName, iPhysicsWorld* apWorld,
                                   const cVector3f& avSize)
        : msName(asName), mfMaxSlopeCosAngle(std::cos(cMath::ToRad(45.0f))), mvSize(avSize),
          mpWorld(apWorld)
    {
        const float fRadius = 0.5f * std::max(avSize.x, avSize.z);
        const float fHeight = avSize.y;
        // The step limits follow from the height of the first size: 1.8 gives 0.36. SetActiveSize
        // leaves them as they are.
        mfMaxStepSize = 0.2f * fHeight;
        mfMaxStepSizeInAir = mfMaxStepSize;

        iCollideShape* pShape = nullptr;
        // A width equal to the height, within 0.01, makes a sphere. A size of (0.8, 1.8, 0.8) has
        // a radius of 0.4 and differs by 1.0, so it becomes a cylinder.
        if (std::fabs(fRadius * 2 - fHeight) < 0.01f)
        {
            pShape = mpWorld->CreateSphereShape(cVector3f(fRadius, fRadius, fRadius), nullptr);
        }
        else
        {
            // The kit's cylinders lie along x: turned about z they stand upright.
            cMatrixf mtxOffset = cMath::MatrixRotateZ(kHalfPi);
            pShape = mpWorld->CreateCylinderShape(fRadius, fHeight, &mtxOffset);
        }
        iPhysicsBody* pBody = CreateSizeBody(pShape);
        mvShapes.push_back(pShape);
        mvBodies.push_back(pBody);
        mpCurrentShape = pShape;
        mpCurrentBody = pBody;

        mpCollideGravityCallback = new cCharacterBodyCollideGravity(this);
        mpCollidePushCallback = new cCharacterBodyCollidePush(this);
        mpRayCallback = new cCharacterBodyRay();
    }

    iCharacterBody::~iCharacterBody()
    {
        // The connection is released while the bodies still exist. The collision callbacks hold a
        // pointer to this object, so they are owned and deleted here.
        DisconnectBody();
        for (iPhysicsBody* pBody : mvBodies)
            mpWorld->DestroyBody(pBody);
        delete mpCollideGravityCallback;
        delete mpCollidePushCallback;
        delete mpRayCallback;
    }

    // Mass 0 and no gravity leave all movement to Update, which sets the body's position itself.
    // The character's own mass is mfMass, which is used for forces and never reaches this body.
    // The link set by SetCharacterBody lets the push callback of another character find its way
    // back from the body to this object.
    iPhysicsBody* iCharacterBody::CreateSizeBody(iCollideShape* apShape)
    {
        iPhysicsBody* pBody = mpWorld->CreateBody(msName, apShape);
        pBody->SetMass(0);
        pBody->SetGravity(false);
        pBody->SetIsCharacter(true);
        pBody->SetCharacterBody(this);
        pBody->SetCollideFlags(mlCollideFlags);
        pBody->SetCollideCharacter(true);
        pBody->SetPosition(mvPosition);
        return pBody;
    }

    float iCharacterBody::ShapeRadius(iCollideShape* apShape) const
    {
        return apShape->GetSize().x;
    }

    float iCharacterBody::ShapeHeight(iCollideShape* apShape) const
    {
        // A sphere reports its radius in x, so its height is twice that; a cylinder carries its
        // height in y.
        if (apShape->GetType() == eCollideShapeType_Sphere)
            return apShape->GetSize().x * 2;
        return apShape->GetSize().y;
    }

    int iCharacterBody::ResolveSize(int alSize, const char* asWhat) const
    {
        // A negative size stands for the active one, while a returned -1 means failure, so callers
        // must test the result before using it as an index.
        if (alSize < 0)
            return mlActiveSize;
        if (alSize >= static_cast<int>(mvShapes.size()))
        {
            Error("Character body '%s': %s of size %d, which was never made (%d sizes)\n",
                  msName.c_str(), asWhat, alSize, static_cast<int>(mvShapes.size()));
            return -1;
        }
        return alSize;
    }

    //------------------------------------------------------------------
    // Settings

    void iCharacterBody::SetMass(float afMass)
    {
        // Written as a negated comparison so that NaN is refused too. UpdateForces divides by the
        // mass, so 0 must never get through.
        if (!(afMass > 0) || std::isfinite(afMass) == false)
        {
            Error("Character body '%s': mass %g refused, it must be above 0; keeping %g\n",
                  msName.c_str(), static_cast<double>(afMass), static_cast<double>(mfMass));
            return;
        }
        mfMass = afMass;
    }

    void iCharacterBody::SetActive(bool abX)
    {
        if (mbActive == abX)
            return;
        mbActive = abX;
        // The body takes part just while both flags are set, so switching collision on for an
        // inactive character leaves its body off.
        mpCurrentBody->SetActive(mbActive && mbTestCollision);
    }

    void iCharacterBody::SetTestCollision(bool abX)
    {
        if (mbTestCollision == abX)
            return;
        mbTestCollision = abX;
        mpCurrentBody->SetActive(mbActive && mbTestCollision);
    }

    void iCharacterBody::SetCollideFlags(unsigned alFlags)
    {
        if (mlCollideFlags == alFlags)
            return;
        mlCollideFlags = alFlags;
        // The inactive sizes get the flags as well, so a later change of size needs no catching
        // up.
        for (iPhysicsBody* pBody : mvBodies)
            pBody->SetCollideFlags(alFlags);
    }

    void iCharacterBody::SetMaxNoSlideSlopeAngle(float afRadians)
    {
        // Kept as a cosine so that the ground test can compare it directly with a dot product. A
        // wider angle gives a smaller value: 60 degrees is stored as 0.5.
        mfMaxSlopeCosAngle = std::cos(afRadians);
    }

    float iCharacterBody::GetMaxNoSlideSlopeAngle() const
    {
        return std::acos(mfMaxSlopeCosAngle);
    }

    void iCharacterBody::Move(eCharDir aDir, float afValue)
    {
        // Input adds up until the next Update uses and clears it: calls with 1 and 0.5 count as
        // 1.5. Opposite calls cancel out, yet the flag still marks the direction as used, so it
        // does not brake to a stop in that step.
        mfMoveInput[aDir] += afValue;
        mbMoved[aDir] = true;
    }

    void iCharacterBody::StopMovement()
    {
        mvForceVelocity = cVector3f(0, 0, 0);
        for (int i = 0; i < eCharDir_LastEnum; ++i)
        {
            mfMoveInput[i] = 0;
            // The accelerations are cleared too, so Move adds no speed until they are set again.
            mfMoveAcc[i] = 0;
            mfMoveSpeed[i] = 0;
            mbMoved[i] = false;
        }
    }

    cVector3f iCharacterBody::GetFeetPosition() const
    {
        return mvPosition - cVector3f(0, mvSize.y * 0.5f, 0);
    }

    void iCharacterBody::SetPosition(const cVector3f& avPos, bool abKeepSmoothing)
    {
        mvPosition = avPos;
        // Moving the last position along makes GetVelocity report zero after the jump, not one
        // huge step. Bodies of other sizes stay where they are and are placed when they become
        // active.
        mvLastPosition = avPos;
        mpCurrentBody->SetPosition(avPos);
        if (abKeepSmoothing == false)
        {
            // Old samples would make the camera and the entity glide over from the previous place.
            mlstCameraPos.clear();
            mlstEntityPos.clear();
            mlstEntityYPos.clear();
        }
    }

    void iCharacterBody::SetFeetPosition(const cVector3f& avPos, bool abKeepSmoothing)
    {
        SetPosition(avPos + cVector3f(0, mvSize.y * 0.5f, 0), abKeepSmoothing);
    }

    cVector3f iCharacterBody::GetVelocity(float afFrameTime) const
    {
        if (afFrameTime <= 0)
            return cVector3f(0, 0, 0);
        // This is the movement that was really made, after push-back, so a character held by a
        // wall reads zero even while its move speed is not.
        return (mvPosition - mvLastPosition) / afFrameTime;
    }

    void iCharacterBody::SetYaw(float afX)
    {
        // While connected and turning with the body, the connection owns the angle and outside
        // changes are dropped.
        if (mpConnectedBody != nullptr && mbConnectionCharTurnsWithBody)
            return;
        mfYaw = afX;
    }

    void iCharacterBody::SetPitch(float afX)
    {
        if (mpConnectedBody != nullptr && mbConnectionCharTurnsWithBody)
            return;
        mfPitch = afX;
    }

    cVector3f iCharacterBody::CurrentGravity()
    {
        return mbCustomGravity ? mvCustomGravity : mpWorld->GetGravity();
    }

    //------------------------------------------------------------------
    // Sizes

    iCollideShape* iCharacterBody::GetShape(int alSize)
    {
        const int lSize = ResolveSize(alSize, "shape asked");
        return lSize < 0 ? nullptr : mvShapes[static_cast<size_t>(lSize)];
    }

    int iCharacterBody::AddExtraSize(const cVector3f& avSize)
    {
        const float fRadius = 0.5f * std::max(avSize.x, avSize.z);
        cMatrixf mtxOffset = cMath::MatrixRotateZ(kHalfPi);
        iCollideShape* pShape = mpWorld->CreateCylinderShape(fRadius, avSize.y, &mtxOffset);
        iPhysicsBody* pBody = CreateSizeBody(pShape);
        // It must stay inactive until chosen, because CheckCollision skips just the current body
        // and would otherwise hit this one.
        pBody->SetActive(false);
        mvShapes.push_back(pShape);
        mvBodies.push_back(pBody);
        return static_cast<int>(mvShapes.size()) - 1;
    }

    void iCharacterBody::SetActiveSize(int alSize)
    {
        if (alSize == mlActiveSize)
            return;
        if (alSize < 0 || alSize >= static_cast<int>(mvShapes.size()))
        {
            Error("Character body '%s': size %d was never made (%d sizes); keeping size %d\n",
                  msName.c_str(), alSize, static_cast<int>(mvShapes.size()), mlActiveSize);
            return;
        }
        // The feet must be read before mvSize changes, because they are worked out from it. Going
        // from height 1.8 to 0.9 with the feet at 0 moves the centre from 0.9 to 0.45. Nothing
        // here tests whether the new size has room; CheckCharacterFits answers that beforehand.
        const cVector3f vFeet = GetFeetPosition();
        mpCurrentBody->SetActive(false);

        mlActiveSize = alSize;
        mpCurrentShape = mvShapes[static_cast<size_t>(alSize)];
        mpCurrentBody = mvBodies[static_cast<size_t>(alSize)];

        const float fHeight = ShapeHeight(mpCurrentShape);
        const float fRadius = ShapeRadius(mpCurrentShape);
        mvSize = cVector3f(fRadius * 2, fHeight, fRadius * 2);
        // The smoothing history is kept, so the camera and the entity ease over to the new centre.
        SetPosition(vFeet + cVector3f(0, fHeight * 0.5f, 0), true);
        mpCurrentBody->SetActive(mbActive && mbTestCollision);
    }

    //------------------------------------------------------------------
    // The step

    void iCharacterBody::Update(float afTimeStep)
    {
        if (mbActive == false)
            return;

        PreUpdateConnection(afTimeStep);
        // Has to come before the collision tests, since their gravity callback picks the body to
        // ride in this step.
        ClearGravityAttachment();
        mvLastPosition = mvPosition;
        UpdateMoveMatrix();
        UpdateStepClimbing(afTimeStep);

        cVector3f vPosAdd = UpdatePostionFromCharSpeed(afTimeStep);
        AlignPosAddAccordingToGroundNormal(vPosAdd);
        mvLastPosAdd = vPosAdd;

        if (mbTestCollision)
            CheckMoveCollision(vPosAdd, afTimeStep);
        else
            mvPosition += vPosAdd;

        // Forces come after the walking move, so gravity is tested from the place where the walk
        // ended.
        UpdateForces(afTimeStep);
        if (mbTestCollision)
            CheckForceCollision(afTimeStep);

        UpdateFriction(afTimeStep);
        // Runs once the tests have settled which body carries the character, and before the body,
        // camera and entity are placed, so they follow the carried position.
        UpdateGravityAttachment();
        UpdateBody();

        UpdateCharacterConnection(afTimeStep);
        UpdateBodyConnection(afTimeStep);

        UpdateCamera();
        UpdateEntity();

        PostUpdateConnection(afTimeStep);
    }

    void iCharacterBody::UpdateMoveMatrix()
    {
        m_mtxMove = cMath::MatrixRotate(cVector3f(mfPitch, mfYaw, 0), eEulerRotationOrder_XYZ);
        m_mtxMove.SetTranslation(mvPosition);
        // The 3x3 product leaves the translation out, so these stay pure directions. With yaw and
        // pitch at 0, forward is (0, 0, -1) and right is (1, 0, 0).
        mvForward = cMath::MatrixMul3x3(m_mtxMove, cVector3f(0, 0, -1));
        mvRight = cMath::MatrixMul3x3(m_mtxMove, cVector3f(1, 0, 0));
        mvUp = cMath::MatrixMul3x3(m_mtxMove, cVector3f(0, 1, 0));
    }

    void iCharacterBody::UpdateStepClimbing(float afTimeStep)
    {
        // The flag still holds the result of the previous step. A climb in progress sets the timer
        // to 0 so the next check runs at once, and fills the ground counter so the character does
        // not count as falling.
        if (mbClimbing)
        {
            mfStepTimer = 0;
            mlOnGround = mlMaxOnGround;
        }
        else
        {
            mfStepTimer -= afTimeStep;
        }
        mbClimbing = false;
    }

    cVector3f iCharacterBody::UpdatePostionFromCharSpeed(float afTimeStep)
    {
        const bool bBraking = IsOnGround() || mbBrakeInAir;
        // Must be read before the loop clears mbMoved. With a limit of 4 in both directions, each
        // is cut to 2.83, which adds up to about 4 along the diagonal.
        const float fDiagonal =
            (mbNormalizeDiagonal && mbMoved[eCharDir_Forward] && mbMoved[eCharDir_Right])
                ? kDiagonalMul
                : 1.0f;
        mbMoving = false;

        for (int i = 0; i < eCharDir_LastEnum; ++i)
        {
            const float fUpper = mfMaxPosMoveSpeed[i] * fDiagonal;
            const float fLower = mfMaxNegMoveSpeed[i] * fDiagonal;
            const float fDeacc = afTimeStep * mfMoveDeacc[i];
            float& fSpeed = mfMoveSpeed[i];
            if (mbMoved[i])
            {
                mbMoving = true;
                // A direction in use brakes just down to its limit: speed 5 with limit 4 and a
                // brake of 0.5 becomes 4.5. An unused direction brakes all the way to 0, and the
                // min and max calls keep it from swinging past.
                if (bBraking)
                {
                    if (fSpeed > fUpper)
                        fSpeed = std::max(fSpeed - fDeacc, fUpper);
                    else if (fSpeed < fLower)
                        fSpeed = std::min(fSpeed + fDeacc, fLower);
                }
                mbMoved[i] = false;
            }
            else if (bBraking)
            {
                if (fSpeed > 0)
                    fSpeed = std::max(fSpeed - fDeacc, 0.0f);
                else
                    fSpeed = std::min(fSpeed + fDeacc, 0.0f);
            }
        }

        for (int i = 0; i < eCharDir_LastEnum; ++i)
        {
            const float fUpper = mfMaxPosMoveSpeed[i] * fDiagonal;
            const float fLower = mfMaxNegMoveSpeed[i] * fDiagonal;
            float& fSpeed = mfMoveSpeed[i];
            const float fInput = mfMoveInput[i];
            float fMul = 1;
            // Steering against the current speed on the ground gets its own multiplier, so a turn
            // can be made sharper than a normal start.
            if (IsOnGround() && ((fInput > 0 && fSpeed < 0) || (fInput < 0 && fSpeed > 0)))
                fMul = mfTurnAroundMul[i];
            const float fGain = fInput * mfMoveAcc[i] * fMul * afTimeStep;
            // Gain stops at the limit but never cuts a speed already above it; that is left to the
            // braking above. Speed 3.95 plus 0.1 with limit 4 ends at 4.
            if (fGain > 0 && fSpeed < fUpper)
                fSpeed = std::min(fSpeed + fGain, fUpper);
            else if (fGain < 0 && fSpeed > fLower)
                fSpeed = std::max(fSpeed + fGain, fLower);
            mfMoveInput[i] = 0;
        }

        return mvForward * (mfMoveSpeed[eCharDir_Forward] * afTimeStep) +
               mvRight * (mfMoveSpeed[eCharDir_Right] * afTimeStep);
    }

    void iCharacterBody::UpdateBody()
    {
        mpCurrentBody->SetPosition(mvPosition);
    }

    void iCharacterBody::UpdateCamera()
    {
        if (mpCamera == nullptr)
            return;
        // Added after smoothing, so a change of offset shows at once. Its y part runs along the
        // world's y axis, so it does not tilt with pitch.
        const cVector3f vOffset = mvRight * mvCameraPosAdd.x + cVector3f(0, mvCameraPosAdd.y, 0) +
                                  mvForward * mvCameraPosAdd.z;
        // The eye stays at the top of the first size while a smaller one is active.
        const cVector3f vEye =
            mvPosition + cVector3f(0, -0.5f * mvSize.y + ShapeHeight(mvShapes[0]), 0);
        if (mlCameraSmoothPosNum < 1)
        {
            mpCamera->SetPosition(vEye + vOffset);
        }
        else
        {
            PushHistory(mlstCameraPos, vEye, mlCameraSmoothPosNum);
            mpCamera->SetPosition(Average(mlstCameraPos) + vOffset);
        }
        mpCamera->SetYaw(mfYaw);
    }

    void iCharacterBody::UpdateEntity()
    {
        if (mpEntity == nullptr)
            return;
        float fY = mvPosition.y;
        if (mbEntitySmoothYPos)
        {
            PushHistory(mlstEntityYPos, mvPosition.y, mlEntitySmoothYPosNum);
            fY = Average(mlstEntityYPos);
        }

        // Without position smoothing the entity turns by yaw alone, and m_mtxEntityPostOffset is
        // not used.
        if (mlEntitySmoothPosNum < 1)
        {
            cMatrixf mtx = cMath::MatrixRotateY(mfYaw);
            mtx.SetTranslation(cVector3f(mvPosition.x, fY, mvPosition.z));
            mpEntity->SetMatrix(cMath::MatrixMul(mtx, m_mtxEntityOffset));
            return;
        }

        PushHistory(mlstEntityPos, mvPosition, mlEntitySmoothPosNum);
        const cVector3f vAverage = Average(mlstEntityPos);
        cMatrixf mtxRot = m_mtxMove;
        // The copy loses its translation so that the post offset acts on a pure rotation; the
        // smoothed position is then added once.
        mtxRot.SetTranslation(cVector3f(0, 0, 0));
        cMatrixf mtx = cMath::MatrixMul(m_mtxEntityPostOffset, mtxRot);
        mtx.SetTranslation(mtx.GetTranslation() +
                           cVector3f(vAverage.x, mbEntitySmoothYPos ? fY : vAverage.y, vAverage.z));
        mpEntity->SetMatrix(cMath::MatrixMul(mtx, m_mtxEntityOffset));
    }
} // namespace vyr

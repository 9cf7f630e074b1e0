// The PID controller and physics controllers driving a body.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "impl/PhysicsWorldNewton.h"
#include "math/Math.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsController.h"
#include "physics/PidController.h"

using namespace vyr;

TEST(PidController, ProportionalIntegralAndDerivativeTerms)
{
    cPidController<float> pid;
    pid.SetErrorNum(10);
    pid.p = 1;
    EXPECT_FLOAT_EQ(2, pid.Output(2, 0.1f));

    // Integral over the history, derivative from the previous error; none on the first.
    cPidController<float> full;
    full.SetErrorNum(3);
    full.i = 1;
    full.d = 1;
    EXPECT_FLOAT_EQ(0.2f, full.Output(2, 0.1f));                  // i: 2 * 0.1
    EXPECT_FLOAT_EQ(0.6f + (4 - 2) / 0.1f, full.Output(4, 0.1f)); // i: 0.2 + 0.4
    full.Output(4, 0.1f);
    // The fourth output overwrites the first entry: the integral keeps the last three.
    EXPECT_FLOAT_EQ(1.2f, full.Output(4, 0.1f));
    full.Reset();
    EXPECT_FLOAT_EQ(0.1f, full.Output(1, 0.1f));

    cPidController<cVector3f> vec;
    vec.SetErrorNum(10);
    vec.p = 2;
    EXPECT_EQ(cVector3f(2, 4, 6), vec.Output(cVector3f(1, 2, 3), 0.1f));
}

namespace
{
    class PhysicsControllerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mpBody = mWorld.CreateBody("b", mWorld.CreateBoxShape(cVector3f(1, 1, 1), nullptr));
            mpBody->SetMass(3);
            mpBody->SetGravity(false);
            mpBody->SetLinearDamping(0);
            mpController = mWorld.CreateController("c");
            mpController->SetBody(mpBody);
            mpController->SetInputType(ePhysicsControllerInput_LinearSpeed,
                                       ePhysicsControllerAxis_X);
            mpController->SetOutputType(ePhysicsControllerOutput_Force, ePhysicsControllerAxis_X);
            mpController->SetDestValue(2);
        }

        // The force the controller added, from the velocity change over one step.
        cVector3f ForceOfOneStep()
        {
            const float fStep = 0.1f;
            mWorld.SetMaxTimeStep(fStep);
            const cVector3f vBefore = mpBody->GetLinearVelocity();
            mWorld.Update(fStep);
            return (mpBody->GetLinearVelocity() - vBefore) * (mpBody->GetMass() / fStep);
        }

        cPhysicsWorldNewton mWorld;
        iPhysicsBody* mpBody = nullptr;
        iPhysicsController* mpController = nullptr;
    };
} // namespace

TEST_F(PhysicsControllerTest, PidPushesAlongTheBodysOwnAxis)
{
    mpController->SetA(1);
    // Inactive: nothing.
    EXPECT_NEAR(0, ForceOfOneStep().Length(), 1e-4f);

    mpController->SetActive(true);
    mpController->SetMulMassWithOutput(true);
    // The body turned 90 degrees about y: its x axis is the world's -z.
    mpBody->SetMatrix(cMath::MatrixRotateY(cMath::ToRad(90)));
    const cVector3f vForce = ForceOfOneStep();
    EXPECT_NEAR(0, vForce.x, 1e-3f);
    EXPECT_NEAR(-6, vForce.z, 1e-3f); // error 2 times mass 3

    // Paused: only the kit's least damping (0.001) is left on the moving body.
    mpController->SetPaused(true);
    EXPECT_NEAR(0, ForceOfOneStep().Length(), 0.01f);
}

TEST_F(PhysicsControllerTest, SpringLawAndClamp)
{
    mpController->SetType(ePhysicsControllerType_Spring);
    mpController->SetA(3);
    mpController->SetB(0.5f);
    mpController->SetDestValue(0);
    EXPECT_FLOAT_EQ(2 * 3 - 1 * 0.5f, mpController->GetOutputValue(2, 1, 0.1f));

    mpController->SetActive(true);
    mpController->SetDestValue(-7);
    mpController->SetA(1);
    mpController->SetB(0);
    mpController->SetMaxOutput(5);
    EXPECT_NEAR(-5, ForceOfOneStep().x, 1e-3f);
}

TEST_F(PhysicsControllerTest, LogInfoNamesTheStep)
{
    vyrtest::LogCapture log;
    mpController->SetA(1);
    mpController->SetActive(true);
    mpController->SetLogInfo(true);
    ForceOfOneStep();
    EXPECT_TRUE(log.Contains("c | Input: 0.000000 Dest: 2.000000 Error: 2.000000 OutPut: 2.000000"))
        << log.Text();
}

TEST_F(PhysicsControllerTest, ABodyDestroyedUnderItsControllerIsLetGo)
{
    mpController->SetA(1);
    mpController->SetActive(true);
    ForceOfOneStep();
    mWorld.DestroyBody(mpBody);
    EXPECT_EQ(nullptr, mpController->GetBody());
    // The controller stays, inert, until it is given another body.
    mWorld.Update(0.1f);
    EXPECT_TRUE(mpController->IsActive());
}

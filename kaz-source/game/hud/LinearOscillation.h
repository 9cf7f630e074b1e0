#pragma once
// A value running back and forth between two limits at constant speed.
class cKazLinearOscillation
{
public:
    void SetUp(float afVal, float afMin, float afMax, float afUpSpeed, float afDownSpeed);
    void Update(float afTimeStep);

    float mfVal = 0;
    float mfMin = 0;
    float mfMax = 1;
    float mfUpSpeed = 1;
    float mfDownSpeed = -1;
    float mfAdd = 1;
};

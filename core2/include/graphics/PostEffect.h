#pragma once
// Post effects: kinds registered by name in the graphics module (iPostEffectType), effects
// (iPostEffect) configured through a parameter set named after their kind
// (iPostEffectParams).
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cResources;
    class iPostEffect;

    class iPostEffectParams
    {
    public:
        // asTypeName must equal the name of the type whose effects the set configures.
        explicit iPostEffectParams(const tString& asTypeName) : msName(asTypeName) {}
        virtual ~iPostEffectParams() {}

        const tString& GetType() const { return msName; }

        // Both treat the other set as one of their own class; callers check the name first.
        virtual void CopyTo(iPostEffectParams* apDestParams) = 0;
        virtual void LoadFrom(iPostEffectParams* apSrcParams) = 0;

    protected:
        tString msName;
    };

    class iPostEffectType
    {
    public:
        iPostEffectType(const tString& asName, cGraphics* apGraphics, cResources* apResources)
            : msName(asName), mpGraphics(apGraphics), mpResources(apResources)
        {
        }
        virtual ~iPostEffectType() {}

        iPostEffectType(const iPostEffectType&) = delete;
        iPostEffectType& operator=(const iPostEffectType&) = delete;

        // A new effect of this kind; the parameters are applied afterwards by the caller.
        virtual iPostEffect* CreatePostEffect(iPostEffectParams* apParams) = 0;

        const tString& GetName() const { return msName; }

    protected:
        tString msName;
        cGraphics* mpGraphics;
        cResources* mpResources;
    };

    class iPostEffect
    {
    public:
        iPostEffect(cGraphics* apGraphics, cResources* apResources, iPostEffectType* apType)
            : mpGraphics(apGraphics), mpResources(apResources), mpType(apType), mbActive(true)
        {
        }
        virtual ~iPostEffect() {}

        iPostEffect(const iPostEffect&) = delete;
        iPostEffect& operator=(const iPostEffect&) = delete;

        // Takes the set only when it names this effect's type (exact bytes); then OnSetParams.
        void SetParams(iPostEffectParams* apParams);
        // Copies the effect's own set into apParams under the same guard.
        void GetParams(iPostEffectParams* apParams);

        virtual void SetActive(bool abX) { mbActive = abX; }
        bool IsActive() const { return mbActive; }

        iPostEffectType* GetType() const { return mpType; }

    protected:
        virtual void OnSetParams() {}
        virtual iPostEffectParams* GetTypeSpecificParams() = 0;

        cGraphics* mpGraphics;
        cResources* mpResources;
        iPostEffectType* mpType;
        bool mbActive;
    };
} // namespace vyr

#pragma once
// A set of GUI widgets drawn together, on screen or placed in 3D. So far it only keeps what
// the 3D placement needs.
#include "math/MathTypes.h"
#include "system/SystemTypes.h"

namespace vyr
{
    class cGraphics;
    class cGui;
    class cGuiSkin;
    class cResources;
    class cFrustum;
    class cScene;
    class cSound;

    class cGuiSet
    {
    public:
        // No module is owned.
        cGuiSet(const tString& asName, cGui* apGui, cGuiSkin* apSkin, cResources* apResources,
                cGraphics* apGraphics, cSound* apSound, cScene* apScene)
            : msName(asName), mpGui(apGui), mpSkin(apSkin), mpResources(apResources),
              mpGraphics(apGraphics), mpSound(apSound), mpScene(apScene), mbIs3D(false),
              mv3DSize(1, 1, 1), m_mtx3DTransform(cMatrixf::Identity)
        {
        }

        virtual ~cGuiSet() {}

        cGuiSet(const cGuiSet&) = delete;
        cGuiSet& operator=(const cGuiSet&) = delete;

        const tString& GetName() const { return msName; }

        // Draws the queued render objects: in 2D over the virtual size with a null frustum,
        // otherwise in 3D through it.
        virtual void Render(cFrustum* apFrustum) { (void)apFrustum; }

        // Screen sets are drawn by ascending priority.
        void SetDrawPriority(int alX) { mlDrawPriority = alX; }
        int GetDrawPriority() const { return mlDrawPriority; }

        void SetIs3D(bool abX) { mbIs3D = abX; }
        bool Is3D() const { return mbIs3D; }
        void Set3DSize(const cVector3f& avSize) { mv3DSize = avSize; }
        const cVector3f& Get3DSize() const { return mv3DSize; }
        void Set3DTransform(const cMatrixf& a_mtxTransform) { m_mtx3DTransform = a_mtxTransform; }
        const cMatrixf& Get3DTransform() const { return m_mtx3DTransform; }

    private:
        tString msName;
        cGui* mpGui;
        cGuiSkin* mpSkin;
        cResources* mpResources;
        cGraphics* mpGraphics;
        cSound* mpSound;
        cScene* mpScene;

        bool mbIs3D;
        int mlDrawPriority = 0;
        cVector3f mv3DSize;
        cMatrixf m_mtx3DTransform;
    };
} // namespace vyr

#pragma once
// Extra references on the loaded textures, meshes and animations, held across one saved-game
// load so that what the game uses before and after the load is not unloaded and read again.
#include <vector>

namespace vyr
{
    class cAnimation;
    class cMesh;
    class iTexture;
} // namespace vyr

class cKazModelCache
{
public:
    cKazModelCache() {}
    ~cKazModelCache() { Destroy(); }

    cKazModelCache(const cKazModelCache&) = delete;
    cKazModelCache& operator=(const cKazModelCache&) = delete;

    // Nothing without a current map. One user more on every texture, and on the mesh and the
    // managed animations of every entity of the current map.
    void Create();
    // Gives every reference back through its manager; an empty cache does nothing.
    void Destroy();

    int GetTextureNum() const { return (int)mvTextures.size(); }

private:
    // One reference per entry; a resource may stand in a list more than once.
    std::vector<vyr::cMesh*> mvMeshes;
    std::vector<vyr::cAnimation*> mvAnimations;
    std::vector<vyr::iTexture*> mvTextures;
};

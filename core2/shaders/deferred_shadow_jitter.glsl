// The jitter offsets of one pair of shadow samples at a pixel. The jitter texture holds one
// square tile of offsets per pair, stacked from the first pair up; afTileMul is one over the
// tile's side. The pixel picks its place in the tile, the pair picks the tile. The texture has
// no mipmaps: the wrap at a tile's edge would otherwise pick a small level there.
vec4 ShadowJitterOffsets(sampler2D aMap, vec2 avFragCoord, float afTileMul, float afPairs,
                         float afPair)
{
    vec2 vInTile = fract(avFragCoord * afTileMul);
    return texture2D(aMap, vec2(vInTile.x, (vInTile.y + afPair) / afPairs));
}

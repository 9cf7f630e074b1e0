"""The player's hands, its hand objects and the files its helpers read.

test/game/player/models/player/hands/   the hands model: two joints, "root" and "attachpoint",
                                        a skinned forearm and a grip block, and one animation
                                        file per hands animation (Idle, Draw, Holster, Charge,
                                        Swing, SwingCharge); hands.ent of type PlayerHands
test/game/player/models/player/lantern/ the lantern carried in the hand: a small body with a
                                        point light, entity type HandObject
test/game/player/models/player/club/    a club for the melee hand object
test/game/player/models/hand_objects/   lantern.ho (lightsource) and club.ho (melee)
test/game/player/flashbacks/            flashback files: two voices, an empty voice list, no
                                        voice list, and one that is not XML
test/game/player/sps/                   spawned particle files: a small dust field and three
                                        hostile ones (negative density, a field too large,
                                        not XML)
test/game/player/*.snt                  the lantern's sounds and those the sanity, hurt and
                                        flashback helpers play by name, on the demo level's
                                        wave files
test/game/player/item_lantern.tga       the lantern item's picture
"""

from . import demomodels, meshes, tga, textures
from .demolevel import tone, wav_file
from .collada import Channel, Document, Geometry, Node, Skin
from .entities import entity_file, parts_model
from .models import CHECKER, _model
from .registry import item
from .xmlout import Element, serialise

FOLDER = "test/game/player"
HANDS = FOLDER + "/models/player/hands"
HAND_OBJECTS = FOLDER + "/models/hand_objects"

# Name, length in seconds, the root joint's (x rotation in degrees, y offset) keys.
HAND_ANIMS = [
    ("Idle", 2.0, [(0.0, 0.0), (2.0, 0.01), (0.0, 0.0)]),
    ("Draw", 0.3, [(0.0, -0.4), (0.0, -0.1), (0.0, 0.0)]),
    ("Holster", 0.3, [(0.0, 0.0), (0.0, -0.1), (0.0, -0.4)]),
    ("Charge", 0.3, [(0.0, 0.0), (-10.0, 0.0), (-20.0, 0.0)]),
    ("Swing", 0.4, [(-20.0, 0.0), (40.0, 0.0), (0.0, 0.0)]),
    ("SwingCharge", 0.5, [(-20.0, 0.0), (50.0, 0.0), (0.0, 0.0)]),
]


def _hands_doc(anim=None):
    root = Node("root", name="root", sid="root", joint=True, translate=(0.0, 0.0, 0.0),
                rotations=[("rotateX", (1.0, 0.0, 0.0), 0.0)])
    attach = root.add(Node("attachpoint", name="attachpoint", sid="attachpoint",
                           joint=True, translate=(0.25, -0.3, -0.55)))
    mesh = meshes.Mesh()
    influences = []
    for size, centre, joint in (((0.08, 0.08, 0.4), (0.25, -0.3, -0.3), 0),
                                ((0.1, 0.06, 0.1), (0.25, -0.3, -0.55), 1)):
        part = meshes.box(size, centre, normal_per_corner=False)
        mesh.merge(part)
        influences.extend([[(joint, 1.0)]] * len(part.positions))
    geom = Geometry("Hands-mesh", "Hands", mesh, demomodels.SLEEVE)
    hands = Node("Hands", skin=Skin("Hands-skin", geom, [root, attach], influences))
    if anim is None:
        return Document([hands, root])
    _name, length, keys = anim
    times = [0.0, length / 2.0, length]
    channels = [Channel(root, "rotateX.ANGLE", times, [k[0] for k in keys]),
                Channel(root, "translate", times, [(0.0, k[1], 0.0) for k in keys])]
    # The animation files hold the joints only: a track for the skinned mesh's own node
    # would name no bone of the hands.
    return Document([root], channels, start_time=0.0, end_time=length)


def _hands_ent():
    data = Element("ModelData")
    data.add("Mesh", {"Filename": "hands.dae"})
    anims = data.add("Animations")
    for name, _length, _keys in HAND_ANIMS:
        anims.add("Animation", {"Name": name, "File": "hands_%s.dae" % name.lower(),
                                "Speed": "1"})
    return entity_file(data, "PlayerHands", "")


def _held_ent(model_file, part, size, light=None):
    data = Element("ModelData")
    mesh = data.add("Mesh", {"Filename": model_file})
    if part == "Lantern":
        demomodels.lantern_entity_submeshes(mesh)
    else:
        mesh.add("SubMesh", {"Name": part, "ID": "1", "WorldPos": "0 0 0", "Scale": "1 1 1"})
    if light:
        data.add("Entities").add("PointLight", light)
    return entity_file(data, "HandObject", "")


def _hand_object(kind, model, extra):
    root = Element("HandObject")
    root.add("Main", {"Type": kind, "Model": model})
    settings = {"HandsAnim_Idle": "Idle", "HandsAnim_Draw": "Draw",
                "HandsAnim_Holster": "Holster", "AttachBoneName": "attachpoint",
                "OffsetPosition": "0 0.05 0", "OffsetRotation": "0 0 0", "OffsetScale": "1 1 1"}
    settings.update(extra)
    root.add("Settings", settings)
    return serialise(root)


def _sound(wave):
    root = Element("SoundEntity")
    root.add("SOUNDS").add("Main").add("Sound", {"File": wave})
    root.add("PROPERTIES", {"Volume": "0.5", "MinDistance": "1", "MaxDistance": "10",
                            "Loop": "false", "Stream": "false"})
    return serialise(root)


def _flashback(voices):
    root = Element("Flashback")
    if voices is not None:
        el = root.add("Voices")
        for voice, effect, entry in voices:
            el.add("Voice", {"VoiceSound": voice, "EffectSound": effect, "TextCat": "Flashbacks",
                             "TextEntry": entry})
    return serialise(root)


def _sps(attrs):
    return serialise(Element("SpawnPS", attrs))


DUST_FIELD = {"ParticleSystem": "demo_dust.ps", "HeightFromFeet": "1", "HeightAddMin": "0",
              "HeightAddMax": "0.5", "Density": "2", "Radius": "1", "PSColor": "1 1 1 0.5",
              "FadePS": "true", "PSMinFadeStart": "0.2", "PSMinFadeEnd": "0.5",
              "PSMaxFadeStart": "4", "PSMaxFadeEnd": "6"}


@item("game_helper_fixtures")
def game_helper_fixtures():
    files = [(HANDS + "/hands.dae", _hands_doc().to_bytes())] + demomodels.sleeve_files(HANDS)
    for anim in HAND_ANIMS:
        files.append((HANDS + "/hands_%s.dae" % anim[0].lower(), _hands_doc(anim).to_bytes()))
    files.append((HANDS + "/hands.ent", _hands_ent()))

    lantern = FOLDER + "/models/player/lantern"
    files += demomodels.lantern_files(lantern)
    files.append((lantern + "/lantern.ent", _held_ent(
        "lantern.dae", "Lantern", 0.1,
        {"Name": "lantern_flame", "ID": "2", "WorldPos": "0 0.02 0", "Radius": "5",
         "DiffuseColor": "1 0.8 0.5 1", "CastShadows": "false"})))
    club = FOLDER + "/models/player/club"
    files += _model(club, "club.dae", parts_model((("Club", (0.05, 0.05, 0.5)),), CHECKER))
    files.append((club + "/club.ent", _held_ent("club.dae", "Club", 0.05)))

    files.append((HAND_OBJECTS + "/lantern/lantern.ho", _hand_object(
        "LightSource", "lantern.ent", {"FadeInTime": "0.5", "FadeOutTime": "0.3"})))
    files.append((HAND_OBJECTS + "/club/club.ho", _hand_object(
        "melee", "club.ent",
        {"HandsAnim_Swing": "Swing", "HandsAnim_SwingCharge": "SwingCharge",
         "HandsAnim_Charge": "Charge", "SwingSound": "player_lantern_on.snt",
         "HitSound": "player_lantern_off.snt", "ColliderSize": "0.8 0.8 1.4",
         "ColliderOffset": "0 0 -0.9", "ChargeTime": "0.5", "RelativeDamageTime": "0.5",
         "AttackForce": "40", "MaxAttackForce": "4", "AttackMinDamage": "20",
         "AttackMaxDamage": "20", "AttackStrength": "2", "AttackHitSpeed": "5"})))

    # The lantern item's inventory picture.
    rows = textures.checker()
    files.append((FOLDER + "/item_lantern.tga", tga.encode(len(rows[0]), len(rows), rows)))
    # The out-of-oil sound has a wave of its own: the sanity helper's drain sounds, which start
    # once the lantern is out, must not be taken for it.
    files.append((FOLDER + "/player_lantern_out.wav", wav_file(tone(330, 0.5, 0.5))))
    for name, wave in (("player_lantern_on", "demo_impact.wav"),
                       ("player_lantern_off", "demo_impact.wav"),
                       ("player_lantern_out", "player_lantern_out.wav"),
                       # The sounds the sanity, hurt and flashback helpers play by name.
                       ("sanity_damage", "demo_impact.wav"), ("sanity_heartbeat", "demo_impact.wav"),
                       ("sanity_drain_low", "demo_hum.wav"), ("sanity_drain_med", "demo_hum.wav"),
                       ("sanity_drain_high", "demo_hum.wav"), ("sanity_pant", "demo_hum.wav"),
                       ("hurt_pant", "demo_hum.wav"), ("flashback_flash", "demo_impact.wav")):
        files.append((FOLDER + "/" + name + ".snt", _sound(wave)))

    flash = FOLDER + "/flashbacks"
    files.append((flash + "/flashback_two.flash", _flashback(
        [("demo_hum.wav", "demo_impact.wav", "First"), ("demo_impact.wav", "", "Second")])))
    files.append((flash + "/flashback_empty.flash", _flashback([])))
    files.append((flash + "/flashback_novoices.flash", _flashback(None)))
    files.append((flash + "/flashback_broken.flash", b"<Flashback><Voices><Voice </Flashback>"))

    sps = FOLDER + "/sps"
    files.append((sps + "/dust_field.sps", _sps(DUST_FIELD)))
    files.append((sps + "/dust_negative.sps", _sps(dict(DUST_FIELD, Density="-2"))))
    files.append((sps + "/dust_huge.sps", _sps(dict(DUST_FIELD, Density="1000", Radius="500"))))
    files.append((sps + "/dust_broken.sps", b"<SpawnPS Density=\"2\" Radius"))
    return files

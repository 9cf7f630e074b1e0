// Writes every fuzz target's seed corpus: the generated content (models, materials, shaders),
// what the engine's own writers make of it (mesh and structure caches, settings, saves, node
// files) and small files of each content format, as the tests write them. Nothing here is
// committed: the fuzz scripts run this into the build folder.
//   fuzz_seeds <seed folder> <content folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <utime.h>
#include <vector>

#include "AudioFixtures.h"
#include "FakePhysicsWorld.h"
#include "FuzzSupport.h"
#include "HeadlessGraphics.h"
#include "Newton.h"
#include "TestSupport.h"
#include "ai/AINodeContainer.h"
#include "ai/AINodeGenerator.h"
#include "graphics/Mesh.h"
#include "impl/MeshLoaderCollada.h"
#include "impl/MeshLoaderMSH.h"
#include "impl/PhysicsWorldNewton.h"
#include "impl/VertexBufferOGL_Array.h"
#include "system/BinaryBuffer.h"
#include "resources/ConfigFile.h"
#include "resources/WorldLoaderVyrMap_Cache.h"
#include "scene/SceneTypes.h"
#include "system/SerializeClass.h"
#include "save/SaveGameData.h"
#include "save/SavedGameMap.h"
#include "specialprops/Prop_Item.h"
#include "system/String.h"

namespace fs = std::filesystem;

namespace
{
    // Root of the seed tree, with one folder per fuzz target below it. main sets it from the first
    // argument before anything is seeded; while it is empty, Seed would build paths from the file
    // system root.
    std::string gsOut;

    // Puts one input at gsOut/target/name, making the target's folder when needed. The data
    // travels as a std::string with its length, so binary seeds with zero bytes pass through
    // whole. Names have to differ within a target, since two seeds of one name share a path.
    void Seed(const std::string& asTarget, const std::string& asName, const std::string& asData)
    {
        fs::create_directories(gsOut + "/" + asTarget);
        vyrtest::WriteFile(gsOut + "/" + asTarget + "/" + asName, asData);
    }

    // Seeds a copy of an existing file under its bare file name. The source folder is dropped, so
    // a/door.ent and b/door.ent both map to door.ent in the target's folder.
    void SeedFile(const std::string& asTarget, const fs::path& aPath)
    {
        Seed(asTarget, aPath.filename().string(), vyrtest::ReadFile(aPath.string()));
    }

    // Tag shapes TinyXML reads in ways of its own, for the guard and the document readers.
    const char* const kTagShapes[] = {
        "<\"><t><i\"/>",
        "</\"><c><h",
        "<'><c><A><t",
        "<?xml version='>' encoding='<b c=\"' ?><a><a><a>",
        "<1 \"><a><a>",
        "<r><\"><a><a>",
        "<r>&#x<b>x1;<a></a></r>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>\xe0</r><r a='\xc3'/>",
        "\xef\xbb\xbf<r><![CDATA[<a>]]><!-- <b> --><!DOCTYPE x></r>",
        "<r a='1' b=\"2\" c=3><s/></r  >",
    };

    // Each row is target, file name, contents. The contents become a std::string through a plain
    // char pointer, so a zero byte would cut a row short; binary formats are built in main
    // instead. Most rows are also copied to the shared XML targets, so a file name has to be
    // unique over the whole table, not just within its target.
    const char* const kFixtures[][3] = {
        {"card_database", "cards.cfg",
         "<CardDatabase><Models>\n  <Model Name=\"acme view\">\n"
         "    <Series Code=\"12?0x\" Rating=\"2\" /><Series Code=\"x3*\" Rating=\"-1\" />\n"
         "  </Model>\n  <Model Name=\"\"><Series Code=\"1\" /></Model>\n"
         "  <!-- a comment --><Model Name=\"acme\"><Series Rating=\"1\" /></Model>\n"
         "</Models></CardDatabase>\n"},
        {"language", "a.lang",
         "<LANGUAGE>\n  <RESOURCES><Directory Path=\"extra\" AddSubDirs=\"1\"/></RESOURCES>\n"
         "  <CATEGORY Name=\"Menu\">\n    <Entry Name=\"Start\">Begin</Entry>\n"
         "    <Entry Name=\"Lines\">First[br]Second</Entry>\n"
         "    <Entry Name=\"Cafe\">Caf\xC3\xA9 &amp; Caf[u233]</Entry>\n  </CATEGORY>\n"
         "</LANGUAGE>\n"},
        {"font", "small.fnt",
         "<font><info face=\"x\" size=\"16\"/><common lineHeight=\"16\" base=\"12\" "
         "scaleW=\"16\" scaleH=\"16\" pages=\"1\"/>"
         "<pages><page id=\"0\" file=\"page.tga\"/></pages>"
         "<chars count=\"1\"><char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" "
         "xoffset=\"0\" yoffset=\"0\" xadvance=\"8\" page=\"0\"/></chars></font>"},
        {"particle", "sparks.ps",
         "<ParticleSystem>\n  <ParticleEmitter Name=\"sparks\" PEType=\"Normal\" "
         "MaxParticleNum=\"40\" Respawn=\"true\" ParticlesPerSecond=\"200\" "
         "WarmUpTime=\"0.5\" WarmUpStepsPerSec=\"30\" PosOffset=\"0 1 0\" "
         "AngleOffset=\"0 90 0\" MaterialNum=\"1\" AnimationLength=\"1\" Material=\"spark\" "
         "SubDiv=\"2 2\" SubDivType=\"Animation\" StartPosType=\"Sphere\" "
         "MinStartAngles=\"0 0\" MaxStartAngles=\"180 360\" MinStartRadius=\"0.1\" "
         "MaxStartRadius=\"0.5\" StartVelType=\"Box\" MinStartVel=\"-0.2 1 -0.2\" "
         "MaxStartVel=\"0.2 2 0.2\" GravityType=\"Vector\" GravityAcc=\"0 -9.8 0\" "
         "CoordSystem=\"World\" UsePartSpin=\"true\" PartSpinType=\"Movement\" "
         "MinLifeSpan=\"0.2\" MaxLifeSpan=\"0.6\" DeathType=\"Age\" DrawType=\"Line\" "
         "MinStartSize=\"0.05 0.2\" MaxStartSize=\"0.1 0.3\" MinStartColor=\"1 0.5 0 1\" "
         "MaxStartColor=\"1 1 0.2 1\" Collides=\"true\" CollisionUpdateRate=\"20\"/>\n"
         "</ParticleSystem>\n"},
        {"beam", "glow.beam",
         "<Beam><MAIN Material=\"glow\" Size=\"0.5 2\" TileHeight=\"true\" "
         "MultiplyAlphaWithColor=\"true\" StartColor=\"1 0 0 0.5\" EndColor=\"0 1 0 0.25\" "
         "/></Beam>"},
        {"entity", "every.ent",
         "<Entity><ModelData><Mesh Filename=\"test_door.dae\">"
         "<SubMesh Name=\"Frame\" ID=\"1\" WorldPos=\"0 1 0\" Scale=\"1 1 1\"/>"
         "<SubMesh Name=\"Panel\" SubMeshID=\"2\" Rotation=\"0 0.5 0\"/></Mesh>"
         "<Animations><A File=\"test_door.dae\" Name=\"a\"><E Type=\"Step\"/></A>"
         "</Animations><Entities><SpotLight Name=\"s\" ID=\"3\" Gobo=\"g01.tga\" "
         "GoboAnimMode=\"Loop\" FlickerActive=\"true\"/><BoxLight Name=\"b\"/>"
         "<Billboard ID=\"4\" ConnectLight=\"s\"/><Sound SoundEntityFile=\"x\"/>"
         "<ParticleSystem File=\"p\"/></Entities>"
         "<Shapes><Shape ShapeType=\"Cylinder\" ID=\"1\" Scale=\"0.2 2 0.2\"/>"
         "<Shape ShapeType=\"Capsule\" ID=\"1\" Scale=\"0.2 2 0.2\"/>"
         "<Shape ShapeType=\"Sphere\" ID=\"2\" Scale=\"0.5 0.5 0.5\"/></Shapes>"
         "<Bodies><Body Name=\"a\" ID=\"1\" Mass=\"0\"><S ID=\"1\"/><S ID=\"1\"/>"
         "<Children><C ID=\"1\"/><C ID=\"3\"/></Children></Body>"
         "<Body Name=\"b\" ID=\"2\"><S ID=\"2\"/></Body></Bodies>"
         "<Joints><JointBall PinDir=\"0 1 0\" ConnectedParentBodyID=\"1\" "
         "ConnectedChildBodyID=\"2\" MaxConeAngle=\"30\"/><JointSlider PinDir=\"1 0 0\" "
         "ConnectedChildBodyID=\"2\"/><JoinScrew PinDir=\"0 0 1\" "
         "ConnectedChildBodyID=\"2\"/><JointHinge PinDir=\"0 1 0\" ConnectedChildBodyID=\"2\" "
         "MinAngle=\"-90\" MaxAngle=\"90\" Breakable=\"true\"/></Joints></ModelData>"
         "<UserDefinedVariables EntityType=\"Fuzz\"><V Name=\"a\" Value=\"1\"/>"
         "</UserDefinedVariables></Entity>"},
        {"light", "spot.lnt",
         "<LIGHT><MAIN CastsShadows=\"true\" Specular=\"0.5\" FalloffImage=\"\" "
         "ProjectionImage=\"\" ProjectionAnimMode=\"Loop\" ProjectionFrameTime=\"0.1\" "
         "Aspect=\"1.5\" NearClipPlane=\"0.1\" FOV=\"60\"/></LIGHT>"},
        {"mapbatch", "three.mapbatch", "test_a.map, test_b.map\ntest_q.map\n"},
        {"mapbatch", "hostile.mapbatch",
         "../up.map /abs.map ,,\tlevels/a.map\r\nc:x.map a\\b.map levels//x.map ./x.map"},
        {"enemy_sounds", "EnemySounds.dat",
         "<EnemySounds>\n  <Sound name=\"enemy_\" />\n  <Sound />\n  <Sound name=\"\" />\n"
         "</EnemySounds>\n"},
        {"config", "hand.cfg",
         "<Main>\n  <Screen Width=\"1024\" Height=\"768\" FullScreen=\"false\"/>\n"
         "  <Sound Volume=\"0.5\"/>\n  <Game Language=\"english.lang\" Start=\"1 2 3\"/>\n"
         "</Main>\n"},
        {"user_keys", "user_keys.cfg",
         "<Forward Primary=\"Keyboard::W\" Secondary=\"keyboard::Up\"/>\n"
         "<Attack Primary=\"MouseButton::RightMouse\" Secondary=\"Keyboard::LeftMeta\"/>\n"
         "<Jump Primary=\"Keyboard::W::W\" Secondary=\"Keyboard::None\"/>\n"
         "<Run Primary=\"Joystick::1\" Secondary=\"\"/>\n<Exit Primary=\"Keyboard::K\"/>\n"},
        {"skin", "small.skin",
         "<Skin>\n  <Attributes>\n    <Attribute type=\"WindowLabelTextOffset\" value=\"6 3\"/>\n"
         "    <Attribute type=\"Nonsense\" value=\"1\"/>\n  </Attributes>\n  <Fonts>\n"
         "    <Font type=\"Default\" file=\"small.fnt\" size=\"12 12\" color=\"1 1 1 1\"/>\n"
         "  </Fonts>\n  <GfxElements>\n"
         "    <Gfx type=\"WindowBackground\" color=\"0.2 0.2 0.2 1\" material=\"Modulative\"/>\n"
         "    <Gfx type=\"TextBoxMarker\" file=\"missing.tga\" animated=\"true\" "
         "anim_frame_time=\"0.5\" anim_mode=\"Oscillate\" active_size=\"2 14\" offset=\"1 1\"/>\n"
         "  </GfxElements>\n</Skin>\n"},
        {"sound_entity", "full.snt",
         "<SoundEntity><SOUNDS>"
         "<Main><Sound File=\"hum_a\"/><Other File=\"hum_b.ogg\"/><S/></Main>"
         "<Start><Sound File=\"open\"/></Start><Stop><Sound File=\"close\"/></Stop>"
         "</SOUNDS><PROPERTIES Use3D=\"FALSE\" Loop=\"TRUE\" Stream=\"yes\" "
         "Blockable=\"True\" BlockVolumeMul=\"0.2\" Volume=\"0.5\" MaxDistance=\"30\" "
         "MinDistance=\"4\" FadeStart=\"false\" FadeStop=\"1\" Random=\"0.25\" "
         "Interval=\"2.5\" Priority=\"7\"/></SoundEntity>"},
        {"sound_entity", "empty.snt", "<Whatever><SOUNDS/><PROPERTIES/></Whatever>"},
        {"map", "every.map",
         "<Level><MapData FogActive=\"true\" FogColor=\"0.5 0.5 0.5 1\" SkyBoxActive=\"true\">"
         "<MapContents>"
         "<FileIndex_Decals NumOfFiles=\"0\"/>"
         "<FileIndex_Entities NumOfFiles=\"2\"><F Id=\"0\" Path=\"prop.ent\"/>"
         "<F Id=\"1\" Path=\"thing.ent\"/></FileIndex_Entities>"
         "<FileIndex_StaticObjects NumOfFiles=\"0\"/><StaticObjects/><Entities>"
         "<Area Name=\"start\" ID=\"1\" AreaType=\"PlayerStart\" WorldPos=\"0 1 0\"/>"
         "<Area Name=\"trigger\" AreaType=\"Script\" Scale=\"2 2 2\"><UserVariables>"
         "<Var Name=\"Callback\" Value=\"OnEnter\"/></UserVariables></Area>"
         "<Billboard Name=\"halo\" ID=\"20\" BillboardSize=\"1 1\" ConnectLight=\"lamp\"/>"
         "<PointLight Name=\"lamp\" ID=\"10\" Radius=\"5\" FlickerActive=\"true\"/>"
         "<SpotLight Name=\"torch\" FOV=\"0.7\"/><BoxLight Name=\"fill\" Size=\"4 4 4\"/>"
         "<Sound Name=\"hum\" SoundEntityFile=\"hum.snt\"/>"
         "<ParticleSystem Name=\"sparks\" File=\"sparks.ps\"/><FogArea Name=\"mist\"/>"
         "<Entity Name=\"prop\" ID=\"40\" FileIndex=\"0\" WorldPos=\"1 0 1\"/>"
         "<Entity Name=\"thing\" FileIndex=\"1\"><UserVariables>"
         "<Var Name=\"Health\" Value=\"10\"/></UserVariables></Entity>"
         "<Entity Name=\"named\" Filename=\"prop.ent\"/><Bogus/>"
         "</Entities></MapContents></MapData></Level>"},
        {"preprocess", "branches.glsl",
         "@define kScale 2\n@ifdef UseNormalMapping\nuniform sampler2D normalMap;\n@else\n"
         "varying vec3 n;\n@endif\n@ifdef Missing\nnever\n@elseif LightCount\nlights\n@endif\n"
         "float s = @kScale;\n@include missing.glsl\n"},
    };
} // namespace

// Works from the simplest seeds to the most involved: fixed texts, files from the content folder,
// output of the engine's own writers, then trees, audio and map caches. Intermediate files go to
// the private folder, which is removed at the end. A wrong argument count returns 2 before
// anything is written.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: fuzz_seeds <seed folder> <content folder>\n";
        return 2;
    }
    gsOut = argv[1];
    const fs::path content = argv[2];
    // Sets up the engine before any loader or writer runs. The mesh loaders below borrow the
    // device from here, and the modules are statics, so the reference stays good for the rest of
    // main.
    const vyrfuzz::cModules& modules = vyrfuzz::Modules();

    for (const char* pShape : kTagShapes)
    {
        // Being static, the counter survives from one shape to the next, so the ten shapes become
        // shape0.xml to shape9.xml. Each shape keeps its name across all five targets.
        static int lIndex = 0;
        const std::string sName = "shape" + std::to_string(lIndex++) + ".xml";
        for (const char* pTarget : {"xml_guard", "xml_document", "xml_direct", "config", "save"})
            Seed(pTarget, sName, pShape);
    }
    for (const auto& fixture : kFixtures)
    {
        Seed(fixture[0], fixture[1], fixture[2]);
        // The comparison goes through std::string because comparing two char pointers would
        // compare addresses. Shader source is the one kind kept from the XML targets; the map
        // batch lists do go there, as input that is not XML at all.
        if (std::string(fixture[0]) != "preprocess")
            for (const char* pTarget : {"xml_guard", "xml_document", "xml_direct"})
                Seed(pTarget, fixture[1], fixture[2]);
    }

    // Generated content, and the caches the engine writes for each model.
    const std::string sWork = vyrfuzz::Folder() + "/models";
    // Models are copied here before loading, because the loader writes its cache beside the model.
    // The content folder is only read.
    fs::create_directories(sWork);
    // The Collada loader gets a pointer to this one, so msh is declared first and destroyed last.
    vyr::cMeshLoaderMSH msh(modules.mpDevice);
    vyr::cMeshLoaderCollada collada(modules.mpDevice, &msh, true);
    for (const auto& entry : fs::recursive_directory_iterator(content))
    {
        const fs::path& path = entry.path();
        const std::string sExt = path.extension().string();
        if (sExt == ".dae")
        {
            SeedFile("collada", path);
            SeedFile("xml_guard", path);
            const std::string sCopy = sWork + "/" + path.filename().string();
            // The copy keeps only the file name, so models of the same name in different folders
            // use one path. Without overwrite_existing the second copy would throw and end the
            // run.
            fs::copy_file(path, sCopy, fs::copy_options::overwrite_existing);
            // Sets the copy's access and modification times to 1,000,000 seconds after the epoch,
            // about eleven and a half days, so a cache written next is newer than its model.
            utimbuf old{1000000, 1000000};
            utime(sCopy.c_str(), &old);
            // The mesh itself is not wanted, only the cache file the load may leave beside the
            // copy. Deleting at once is fine even for a null result.
            delete collada.LoadMesh(vyrfuzz::W(sCopy), 0);
            const std::string sMsh = vyr::cString::SetFileExt(sCopy, "msh");
            // A model that gave no cache is passed over here, so one unreadable model does not
            // stop the rest from being seeded.
            if (fs::exists(sMsh))
            {
                SeedFile("msh", sMsh);
                SeedFile("binary_buffer", sMsh);
            }
            // Declared inside the loop, so nothing from one model reaches the next one's cache.
            // The seven lists and the scene go to FillStructures and SaveStructures in the same
            // order.
            vyr::tColladaImageVec vImages;
            vyr::tColladaTextureVec vTextures;
            vyr::tColladaMaterialVec vMaterials;
            vyr::tColladaLightVec vLights;
            vyr::tColladaGeometryVec vGeometries;
            vyr::tColladaControllerVec vControllers;
            vyr::tColladaAnimationVec vAnimations;
            vyr::cColladaScene scene;
            // Saves only what was filled successfully; after a failed read the structures may be
            // partial. The cache name is the copy's name with a suffix, as in door.dae_cache, so
            // it cannot overwrite the model.
            if (collada.FillStructures(vyrfuzz::W(sCopy), &vImages, &vTextures, &vMaterials,
                                       &vLights, &vGeometries, &vControllers, &vAnimations, &scene,
                                       false))
                collada.SaveStructures(vyrfuzz::W(sCopy + "_cache"), &vImages, &vTextures,
                                       &vMaterials, &vLights, &vGeometries, &vControllers,
                                       &vAnimations, &scene);
            // Checks the disk instead of the calls above, so a failed fill and a failed save are
            // both skipped in the same way.
            if (fs::exists(sCopy + "_cache"))
            {
                SeedFile("collada_cache", sCopy + "_cache");
                SeedFile("xml_guard", sCopy + "_cache");
            }
        }
        else if (sExt == ".cfg" && path.parent_path().filename() == "config")
        {
            // The game's shipped start-up files.
            SeedFile("game_settings", path);
        }
        else if (sExt == ".cfg" && path.parent_path().filename() == "launcher")
        {
            // The launcher's card database and settings map.
            SeedFile(path.filename() == "launcher_card_database.cfg" ? "card_database"
                                                                     : "settings_map",
                     path);
        }
        else if (path.filename() == "insanity_events.xml")
        {
            SeedFile("insanity_events", path);
        }
        else if (path.filename() == "premenu.cfg")
        {
            // Reached only for a premenu.cfg outside folders named config and launcher, as the
            // .cfg branches above take those first. The order of the chain therefore decides the
            // target.
            SeedFile("premenu", path);
        }
        else if (sExt == ".flash" || sExt == ".sps" || sExt == ".ho")
        {
            // The player helpers' flashback, spawned particle and hand object files.
            SeedFile(sExt == ".flash" ? "flashback"
                     : sExt == ".sps" ? "spawn_ps"
                                      : "hand_object",
                     path);
        }
        else if (sExt == ".mat")
        {
            // A material is also an ordinary XML document, so the same file feeds its own reader
            // and the two document targets.
            SeedFile("material", path);
            SeedFile("xml_document", path);
            SeedFile("xml_direct", path);
        }
        else if (sExt == ".glsl")
        {
            SeedFile("preprocess", path);
        }
        else if (sExt == ".map")
        {
            SeedFile("map", path);
            SeedFile("xml_direct", path);
        }
        else if (sExt == ".ent")
        {
            // One entity file serves three different entity readers. Each target needs its own
            // copy because each has its own seed folder.
            SeedFile("entity", path);
            SeedFile("prop_entity", path);
            SeedFile("enemy_entity", path);
            SeedFile("xml_guard", path);
            SeedFile("xml_direct", path);
        }
        else if (sExt == ".skin")
        {
            SeedFile("skin", path);
            SeedFile("xml_guard", path);
        }
    }

    // What the engine's writers make: settings, a save, node files.
    const std::string sConfig = vyrfuzz::Folder() + "/written.cfg";
    {
        // The inner block ends the config object's life before the file is read back for seeding.
        vyr::cConfigFile config(vyrfuzz::W(sConfig));
        // One value of each kind, an integer, a float, a bool and a string, so the seed shows how
        // the writer formats all four.
        config.SetInt("Screen", "Width", 1280);
        config.SetFloat("Sound", "Volume", 0.25f);
        config.SetBool("Game", "Shadows", true);
        config.SetString("Game", "Language", "english.lang");
        config.Save();
    }
    SeedFile("config", sConfig);

    // Runs once, ahead of the first SaveToFile. All the serialised saves further down come after
    // it, so keep it above them if blocks are moved.
    vyr::cSerializeClass::SetUpData();
    const std::string sSave = vyrfuzz::Folder() + "/save.xml";
    vyr::cAreaEntity area("door");
    // sSave is written three times in this function, for the area, the start position and the game
    // save. Each result has to be seeded before the next write replaces it.
    vyr::cSerializeClass::SaveToFile(&area, vyrfuzz::W(sSave), "SaveGame");
    SeedFile("save", sSave);
    vyr::cStartPosEntity start("start");
    vyr::cSerializeClass::SaveToFile(&start, vyrfuzz::W(sSave), "SaveGame");
    // Seeds by explicit name because the file on disk is still save.xml; SeedFile would reuse that
    // name and land on the area's seed.
    Seed("save", "start.xml", vyrtest::ReadFile(sSave));

    // A game save as the game writes it: a map with an item, a light, a timer, a variable and
    // a use-item callback, the inventory and journal, and one left map.
    {
        // Only a few fields of each part are set, and the rest keep their defaults. Names are
        // repeated on purpose where one record refers to another, such as item_key in the item and
        // in the use-item callback.
        cKazSaveGame_SaveData game;
        game.msMapFolder = "test/game/save/";
        game.mMap.msFileName = "test/game/save/save_a.map";
        game.mMap.msCheckPointCallback = "OnCheckPoint";
        game.mMap.mlstLights.mlstList.emplace_back();
        game.mMap.mlstLights.mlstList.back().msName = "room_light";
        // The entity list holds pointers, so this object must stay alive until SaveToFile has
        // walked the list. The lights, timers and variables are held by value instead.
        cKazProp_Item_SaveData* pItem = new cKazProp_Item_SaveData();
        pItem->msName = "item_key";
        pItem->mlID = 10;
        pItem->msFileName = "fixture_item_puzzle.ent";
        pItem->msCallbackFunc = "OnItemEvent";
        game.mMap.mlstEntities.mlstList.push_back(pItem);
        // Pushed by value into the map's list here and into the left map's list further down, so
        // both maps carry the same timer.
        cKazEventTimer timer;
        timer.msName = "SaveTimer";
        timer.msFunction = "OnSaveTimer";
        timer.mfCount = 12.5f;
        timer.mbDestroyMe = false;
        game.mMap.mlstTimers.mlstList.push_back(timer);
        // The same variable goes into the map's list and the global list, so the save has one name
        // in both scopes.
        cKazScriptVar var;
        var.msName = "Counter";
        var.msVal = "7";
        game.mMap.mlstVars.mlstList.push_back(var);
        game.mGlobalDataHandler.mlstVars.mlstList.push_back(var);
        cKazUseItemCallback use;
        use.msName = "use_key";
        use.msItem = "item_key";
        use.msEntity = "lamp_1";
        use.msFunction = "OnUseKey";
        use.mbAutoDestroy = true;
        game.mMap.mvUseItemCallbacks.mvVector.push_back(use);
        game.mInventory.mvItems.mvVector.emplace_back();
        game.mInventory.mvItems.mvVector.back().msName = "item_coins";
        cKazNote note;
        note.msNameEntry = "Note_cellar_Name";
        game.mJournal.mvNotes.mvVector.push_back(note);
        game.mJournal.mvDiaryConts.mvVector.emplace_back();
        cKazSavedGameMapCollection maps;
        // The collection starts empty and the result is written to at once, so this call has to
        // hand back a new entry. The entry belongs to maps, and the changes through pLeft are what
        // gets saved.
        cKazSavedGameMap* pLeft = maps.GetSavedMap("save_b", true);
        pLeft->msName = "save_b";
        pLeft->mlstTimers.mlstList.push_back(timer);
        pLeft->mlstLockedDoors.mlstList.push_back(4);
        // Only lent: maps is a local object, and the save reads it through this pointer.
        game.mpSavedMaps = &maps;
        vyr::cSerializeClass::SaveToFile(&game, vyrfuzz::W(sSave), "SaveGame");
        // maps is declared after game and is destroyed first. Clearing the pointer keeps game from
        // holding a dangling one when its own destructor runs.
        game.mpSavedMaps = nullptr;
        Seed("savegame", "game.sav", vyrtest::ReadFile(sSave));
        // The same save damaged near its start, where TinyXML stops with hundreds of tags
        // after it: a value's quote made an apostrophe runs to the end, a '=' made a letter
        // breaks its tag.
        const std::string sGame = vyrtest::ReadFile(sSave);
        // find gives the position of the v in val=", and the quote is four characters further on:
        // a match at 60 gives 64.
        const size_t lQuote = sGame.find("val=\"") + 4;
        // The search starts at the quote found above, so this '=' lies later in the file. Adding 4
        // steps over the letters of name to the sign itself.
        const size_t lEquals = sGame.find("name=", lQuote) + 4;
        // Each round changes a single byte in a fresh copy, so the two kinds of damage never
        // combine and the length stays that of the good save.
        for (const auto& damage : {std::make_pair(lQuote, '\''), std::make_pair(lEquals, 'x')})
        {
            std::string sDamaged = sGame;
            sDamaged[damage.first] = damage.second;
            // The offset in the name keeps the two files apart: damage at 64 becomes
            // damaged-64.sav.
            const std::string sName = "damaged-" + std::to_string(damage.first) + ".sav";
            Seed("savegame", sName, sDamaged);
            Seed("xml_guard", sName, sDamaged);
        }
        // Hand-written, with a class element of the right type but no members inside, so the
        // reader meets every field missing at once.
        Seed("savegame", "empty.sav",
             "<SaveGame><class type=\"cKazSaveGame_SaveData\" name=\"\" /></SaveGame>");
    }
    // The modules and a rope: music playing in a slot, a fade, a voice queued, sound layers,
    // used insanity events, and a rope of three particles tied to a prop.
    {
        // A second save with its own game object, so nothing from the first one carries over. The
        // music, effect and insanity parts left at their defaults there are filled here.
        cKazSaveGame_SaveData game;
        game.msMapFolder = "test/game/save/";
        game.mMap.msFileName = "test/game/save/save_a.map";
        game.mMusicHandler.msCurrentMusic = "save_song_a.ogg";
        game.mMusicHandler.mlCurrentMaxPrio = 6;
        // Eleven slots, of which only slot 6 is filled. It agrees with the two lines above: the
        // current priority is 6 and slot 6 holds the current song's file, so the save is
        // consistent with itself.
        game.mMusicHandler.mvMusic.mvVector.resize(11);
        game.mMusicHandler.mvMusic.mvVector[6].msFile = "save_song_a.ogg";
        game.mMusicHandler.mvAttackerIDs.mvVector.push_back(12);
        game.mEffectHandler.mbFade_Active = true;
        game.mEffectHandler.mfFade_GoalAlpha = 1;
        game.mEffectHandler.msVoiceOverCallback = "OnVoicesDone";
        game.mEffectHandler.mvVoiceData.mvVector.emplace_back();
        game.mEffectHandler.mvVoiceData.mvVector.back().msVoiceFile = "voice_1.ogg";
        // The volume and speed lists get the same length, six default entries each, so the pairs
        // line up by index.
        game.mEffectHandler.mvGlobalSoundVolumeMul.mvVector.resize(6);
        game.mEffectHandler.mvGlobalSoundSpeedMul.mvVector.resize(6);
        game.mInsanityHandler.mvEvents.mvVector.resize(4);
        game.mInsanityHandler.mvDisabledSets.mvVector.emplace_back();
        game.mInsanityHandler.mvDisabledSets.mvVector.back().msName = "Sights";
        game.mMap.mlstRopes.mlstList.emplace_back();
        // A reference into the list, valid for the rest of the block because nothing is removed
        // from the list.
        cEngineRope_SaveData& rope = game.mMap.mlstRopes.mlstList.back();
        rope.msName = rope.msPhysicsName = "RopeArea";
        // The numbers fit together: a total length of 1 with segments of 0.5 makes two segments,
        // which need three particles, the size set below. The limit of 12 leaves room above that.
        // Change the lengths and the particle count together.
        rope.mlMaxSegments = 12;
        rope.mfTotalLength = 1;
        rope.mfSegmentLength = 0.5f;
        rope.mEndBody = cKazIdPair(20, 3);
        rope.mvParticles.mvVector.resize(3);
        const std::string sModules = vyrfuzz::Folder() + "/modules.sav";
        vyr::cSerializeClass::SaveToFile(&game, vyrfuzz::W(sModules), "SaveGame");
        Seed("savegame", "modules.sav", vyrtest::ReadFile(sModules));
    }

    vyrtest::cFakePhysicsWorld world;
    // The container works against a fake physics world, which is declared first and so outlives
    // it.
    vyr::cAINodeContainer container("Grunt", "Default", &world, vyr::cVector3f(0.4f, 1, 0.4f));
    // Nine nodes on a 3 by 3 grid, one unit apart. The ID 100 * x + z is unique while z stays
    // below 100: the node at x 2, z 1 is named "2,1" and has ID 201.
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            container.AddNode(std::to_string(x) + "," + std::to_string(z), 100 * x + z,
                              vyr::cVector3f(float(x), 0, float(z)), nullptr);
    // Placed after the last AddNode and before SaveToFile, so that it works on all nine nodes and
    // its result can reach the file.
    container.Compile();
    const std::string sNodes = vyrfuzz::Folder() + "/grid.nodes";
    container.SaveToFile(vyrfuzz::W(sNodes));
    SeedFile("ai_nodes", sNodes);
    SeedFile("xml_guard", sNodes);

    const std::string sCache = vyrfuzz::Folder() + "/grid.ainodes";
    {
        // The block closes the stream, which flushes it; without that, SeedFile below could read a
        // file that is empty or cut short.
        std::ofstream file(sCache);
        file << "<AiNodes>\n";
        // Four nodes on a diagonal, from n0 at "0 0 0" to n3 at "3 0 3", with the loop index as
        // position, name and ID.
        for (int i = 0; i < 4; ++i)
            file << "  <Node Pos=\"" << i << " 0 " << i << "\" Name=\"n" << i << "\" ID=\"" << i
                 << "\"/>\n";
        file << "</AiNodes>\n";
    }
    SeedFile("ai_cache", sCache);

    // Serialised triangle trees: one triangle, and a bumpy grid with inner edges.
    {
        NewtonWorld* pWorld = NewtonCreate(nullptr, nullptr);
        // Builds a triangle tree of alSide by alSide cells, serialises it to bytes and seeds them.
        // Side 1 gives one face; side 4 gives 16 cells of two faces, 32 in all. It captures the
        // world by reference, so it must not be used after NewtonDestroy.
        auto Save = [&](const std::string& asName, int alSide)
        {
            NewtonCollision* pTree = NewtonCreateTreeCollision(pWorld, 0);
            NewtonTreeCollisionBeginBuild(pTree);
            for (int x = 0; x < alSide; ++x)
                for (int z = 0; z < alSide; ++z)
                {
                    // Heights are steps of 0.1 from 0 to 0.4, worked out from the cell alone, so
                    // every run gives the same mesh. For x 1, z 2 the first is 13 % 5 = 3, or 0.3,
                    // and the second 17 % 5 = 2, or 0.2.
                    const float fY0 = 0.1f * float((x * 7 + z * 3) % 5);
                    const float fY1 = 0.1f * float((x * 3 + z * 7) % 5);
                    const float vA[9] = {float(x),     fY0,          float(z), float(x),    fY1,
                                         float(z + 1), float(x + 1), fY0,      float(z + 1)};
                    // Three corners at a stride of 12 bytes, the size of three floats. The last
                    // argument is the face's attribute, here the column, so the tree holds several
                    // different values.
                    NewtonTreeCollisionAddFace(pTree, 3, vA, 12, x);
                    // Leaves the one-cell tree with a single triangle. In larger grids this second
                    // face shares the cell's diagonal with the first, running it in the opposite
                    // direction, so both wind the same way.
                    if (alSide > 1)
                    {
                        const float vB[9] = {float(x),     fY0, float(z),
                                             float(x + 1), fY0, float(z + 1),
                                             float(x + 1), fY1, float(z)};
                        NewtonTreeCollisionAddFace(pTree, 3, vB, 12, z);
                    }
                }
            // The final 0 asks Newton not to optimise the mesh, and faces must not be added after
            // this call.
            NewtonTreeCollisionEndBuild(pTree, 0);
            std::string sBytes;
            // Newton may hand over the data in several pieces, so the callback appends each one.
            // The string arrives through the user pointer, because a plain function pointer cannot
            // capture, and alSize keeps zero bytes in the data.
            NewtonCollisionSerialize(
                pWorld, pTree,
                [](void* apHandle, const void* apBuffer, int alSize) {
                    static_cast<std::string*>(apHandle)->append(static_cast<const char*>(apBuffer),
                                                                alSize);
                },
                &sBytes);
            // Released once the bytes are in sBytes, so both trees are gone before the world is
            // destroyed.
            NewtonReleaseCollision(pWorld, pTree);
            Seed("tree_collision", asName, sBytes);
        };
        Save("triangle.tree", 1);
        Save("grid.tree", 4);
        NewtonDestroy(pWorld);
    }

    // Samples and streams: mono and stereo, WAV and Ogg, a silent Ogg, a crafted Ogg.
    {
        const std::string sAudio = vyrfuzz::Folder() + "/audio";
        fs::create_directories(sAudio);
        // One row per generated file: name, sample rate, channels and length. The clips are short
        // to keep the seeds small: 0.05 seconds at 22050 Hz is about 1100 samples.
        struct
        {
            const char* mpName;
            int mlRate;
            int mlChannels;
            float mfSeconds;
        } const vAudio[] = {{"mono.wav", 22050, 1, 0.05f},
                            {"stereo.wav", 11025, 2, 0.05f},
                            {"mono.ogg", 22050, 1, 0.2f},
                            {"stereo.ogg", 44100, 2, 0.1f},
                            {"silent.ogg", 22050, 1, 0.0f}};
        for (const auto& audio : vAudio)
        {
            const std::string sFile = sAudio + "/" + audio.mpName;
            // A length of 0 gives an empty sample list without calling Tone, which makes
            // silent.ogg a stream with headers and no sound.
            const oaltest::tSamples vSamples =
                audio.mfSeconds > 0
                    ? oaltest::Tone(440, audio.mfSeconds, audio.mlRate, 0.5f, audio.mlChannels)
                    : oaltest::tSamples();
            // The last letter of the name picks the writer: v for .wav, anything else for Ogg. A
            // row with another extension would be written as Ogg.
            const bool bWritten =
                sFile.back() == 'v'
                    ? oaltest::WriteWav(sFile, vSamples, audio.mlRate, audio.mlChannels)
                    : oaltest::WriteOgg(sFile, vSamples, audio.mlRate, audio.mlChannels);
            // A file that could not be written is left out of the corpus without stopping the run.
            if (bWritten)
                SeedFile("audio", sFile);
            // The music encoder reads the same waves.
            if (bWritten && sFile.back() == 'v')
                SeedFile("oggenc_wav", sFile);
        }
        // A residue codebook of dimension 0: refused at load, never decoded.
        const std::string sCrafted = sAudio + "/codebook.ogg";
        // The tone is ordinary; only the codebook settings passed after the channel count make
        // this file unusual. It is seeded only if the writer reports success.
        if (oaltest::WriteOggWithCodebook(sCrafted, oaltest::Tone(440, 0.2f, 22050), 22050, 1, -1,
                                          0, -1))
            SeedFile("audio", sCrafted);
        // Found by fuzzing: code lengths that claim more than a whole code.
        SeedFile("audio",
                 fs::path(VYR_SOURCE_ROOT) / "tests/sound/data/stream-refill-divides-by-zero.ogg");
        // The same fault behind a header page marked as a stream's first page.
        SeedFile("audio", fs::path(VYR_SOURCE_ROOT) /
                              "tests/sound/data/setup-on-a-page-marked-first-divides-by-zero.ogg");
        // A page of a stream that never began: a seek then has libogg move a negative size.
        SeedFile("audio", fs::path(VYR_SOURCE_ROOT) /
                              "tests/sound/data/"
                              "page-of-a-stream-that-never-began-seek-moves-negative-size.ogg");
        // The same file with that page marked as its stream's first: a stream that begins
        // inside another's data, which goes on after it.
        SeedFile("audio",
                 fs::path(VYR_SOURCE_ROOT) /
                     "tests/sound/data/"
                     "second-stream-begins-before-first-ends-libogg-moves-negative-size.ogg");
        // A stream that ends at its first packet: a lapping seek copies a negative size.
        SeedFile("audio", fs::path(VYR_SOURCE_ROOT) /
                              "tests/sound/data/"
                              "stream-ends-at-granule-0-lap-seek-copies-negative-size.ogg");
        // And two whole links, then a cut one: vorbisfile's failed open keeps the whole links'
        // headers, which the leak suppressions must match.
        SeedFile("audio", fs::path(VYR_SOURCE_ROOT) /
                              "tests/sound/data/"
                              "two-whole-links-then-a-cut-link-leaks-headers-in-vorbisfile.ogg");
        // The stream-inside-another file with one more empty first page of the late stream in
        // the opening group; three grouped streams, then pages with wrong checksums; and a
        // 4-second file whose end page claims 2,147,483,647 samples.
        for (const char* sName :
             {"empty-first-page-in-opening-group-then-late-first-page-of-its-stream.ogg",
              "three-grouped-streams-then-pages-with-wrong-checksums.ogg",
              "end-page-claims-2147483647-samples-of-a-4-second-file.ogg"})
            SeedFile("audio", fs::path(VYR_SOURCE_ROOT) / "tests/sound/data" / sName);
    }

    // Main settings with a profile's user settings cut short after them.
    SeedFile("game_settings",
             fs::path(VYR_SOURCE_ROOT) / "tests/game/data/profile-settings-cut-short.cfg");

    // Surface data files: every kind of entry, and the least file.
    Seed("surface", "full.cfg",
         "<Materials>\n"
         "  <Material Name=\"Wood\" Elasticity=\"0.2\" StaticFriction=\"0.8\" "
         "KineticFriction=\"0.6\" Priority=\"2\" FrictionMode=\"MAX\" "
         "ElasticityMode=\"Multiply\" StepType=\"wood\" RollAxis=\"X, z\" MinScrapeSpeed=\"1\" "
         "ScrapeSoundName=\"scrape_wood\" RollSoundName=\"roll_wood\">\n"
         "    <Impact MinSpeed=\"1\" SoundName=\"impact_soft\" PSName=\"dust\" PSPrio=\"3\"/>\n"
         "    <Hit MinSpeed=\"2\" SoundName=\"hit_wood\"/>\n"
         "  </Material>\n"
         "  <Material Name=\"Default\" StaticFriction=\"0.1\"/>\n"
         "</Materials>\n");
    // A single material with nothing but a name, so every other attribute and both kinds of child
    // element are absent.
    Seed("surface", "least.cfg", "<Materials><Material Name=\"Stone\"/></Materials>");

    // Rope and commentary files: every setting, then numbers that do not parse or never end.
    Seed("rope_file", "every_setting.rope",
         "<Rope SegmentLength=\"0.5\" Damping=\"0.02\" Strength=\"0.8\" Stiffness=\"0.9\" "
         "Material=\"rope.mat\" Radius=\"0.05\" LengthTileAmount=\"2\" LengthTileSize=\"1\" "
         "Sound=\"rope_creak\" SoundStartSpeed=\"0.1\" SoundStopSpeed=\"0.05\" />\n");
    // 1e99 is a well-formed number but lies far beyond a float's range of about 3.4e38, and the
    // lone minus has no digits at all. The settings not listed here are simply missing.
    Seed("rope_file", "bad_numbers.rope",
         "<Rope SegmentLength=\"nan\" Damping=\"inf\" Strength=\"1e99\" Radius=\"-\" />\n");
    Seed("commentary", "full.comment",
         "<Commentary Talker=\"Ann\" Topic=\"The hall\" SoundFile=\"talk.ogg\" />\n");
    // Story settings: every key, and a map folder that leaves the story.
    Seed("custom_story", "full.cfg",
         "<Main Name=\"Deep\" Author=\"Ann\" ImgFile=\"pic.jpg\" MapsFolder=\"maps\" "
         "StartMap=\"start.map\" StartPos=\"Door_2\" ExtraLangFilePrefix=\"more_\" "
         "DefaultExtraLangFile=\"extra_english.lang\" />\n");
    // The map folder climbs two levels and the start map one more, while all the other keys are
    // left out.
    Seed("custom_story", "outside.cfg", "<Main MapsFolder=\"../..\" StartMap=\"../x.map\" />\n");

    // Intro screens: every attribute, comments between sections, values that do not parse.
    Seed("premenu", "every_attribute.cfg",
         "<PreMenu skin=\"gui_default.skin\">\n"
         "  <!-- a comment -->\n"
         "  <S Image=\"a.tga\" Color=\"1 0 0 1\" Time=\"3\" ShowFirstStartOnly=\"true\" "
         "HasGammaSettings=\"true\" Music=\"m.ogg\" MusicVolume=\"0.5\" MusicFadeTime=\"2\">\n"
         "    <T TextCat=\"PreMenu\" TextEntry=\"Welcome\" Pos=\"1 2 3\" FrameSize=\"4 5\" "
         "FontSize=\"6 7\" Color=\"1 1 1 1\" Align=\"center\"/>\n"
         "    text between\n"
         "  </S>\n"
         "  <S Time=\"x\" Color=\"1\" Pos=\"\"/>\n"
         "</PreMenu>\n");

    // Journal texts: the first byte is the wrap width / 4, the second the page rows + 2.
    Seed("journal_text", "two_pages.txt",
         "\x6e\x0cThe first page.[br][new_page][br]The second page, with a word far too long "
         "for one row: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.");
    // Here 0x30 is 48, for a wrap width of 192, and 0x02 gives 0 page rows. The text has two page
    // breaks in a row, a voice tag with two files, one with a bracket inside it and two that are
    // never closed.
    Seed("journal_text", "narrated.txt",
         "\x30\x02[voice a.ogg][br]Heard first.[br][new_page][br][new_page][br]"
         "[voice some_very_long_voice_file_name_that_wraps.ogg][br]Heard second.[br]"
         "[voice a.ogg b.ogg][br][voice [nested].ogg][br][voice unterminated[br][voice");
    // The smallest header: a wrap width of 4 and -1 page rows. In these literals the character
    // after a hex escape must not be a hex digit, or the compiler would take it as part of the
    // escape; the opening bracket ends it here.
    Seed("journal_text", "edges.txt", "\x01\x01[[[[]]]][br][br][u9999][br]\xc3\xa9[voice x]");

    // Insanity events: every type with every attribute, a type in mixed case and an unknown one.
    Seed("insanity_events", "all_types.xml",
         "<E>\n"
         "  <SoundStream Name=\"V\" Set=\"A\" MaxSanity=\"60\" File=\"v.ogg\" Volume=\"0.5\" "
         "SoundDelayTime=\"0.2\" FadeScreen=\"true\" FadeColor=\"1 0 0 1\" FadeInTime=\"0.3\" "
         "FadeOutTime=\"0.2\" SubtitleCat=\"Insanity\" SubtitleEntry=\"Whisper\" "
         "FadeImageFile=\"fade.tga\" DisablePlayer=\"true\"/>\n"
         "  <steps Sound=\"step.snt\" StepTime=\"0.2\" StepNum=\"3\" Distance=\"4\" "
         "TimeMulPerStep=\"0.5\" DistanceMulPerStep=\"0.5\"/>\n"
         "  <PARTICLES SoundFile=\"p.ogg\" LoopSound=\"true\" SoundVolume=\"1\" "
         "SoundFadeInTime=\"0\" SoundFadeOutTime=\"0\" ParticleSystem=\"p.ps\" Duration=\"0.5\"/>\n"
         "  <Bugs BugImage=\"bug.tga\" NumOfBugs=\"5\" MinSizeMul=\"0.5\" MaxSizeMul=\"2\" "
         "WanderCircleDist=\"4\" WanderCircleRadius=\"6\" SwarmPointMul=\"8\" MaxSpeed=\"50\" "
         "LoopSound=\"b.ogg\" SoundVolume=\"1\" Duration=\"0.5\"/>\n"
         "  <Ghost Name=\"G\"/>\n"
         "</E>\n");

    // Map caches as the loader writes them: without static geometry, and with a mesh of every
    // packed element, a floor body and a collider body of a box and a sphere.
    {
        // Used for both caches. The first is written while data is still empty, so that write has
        // to stay above every push_back below.
        vyr::cMapCacheData data;
        vyr::cBinaryBuffer empty;
        vyr::cMapCacheFile::Write(data, &empty);
        // The cache is binary, so the string is built from a pointer and a size; from the pointer
        // alone it would stop at the first zero byte.
        Seed("map_cache", "empty.map_cache",
             std::string(reinterpret_cast<const char*>(empty.GetDataPointer()), empty.GetSize()));

        // No graphics device is given: the buffer serves only as an array of corners and indices
        // for the collision shape.
        vyr::cVertexBufferOGL_Array vb(nullptr, vyr::eVertexBufferDrawType_Tri,
                                       vyr::eVertexBufferUsageType_Static, 0, 0);
        // Four floats are reserved per position although the vertices are added as three-part
        // vectors.
        vb.CreateElementArray(vyr::eVertexBufferElement_Position,
                              vyr::eVertexBufferElementFormat_Float, 4);
        for (const vyr::cVector3f& v : {vyr::cVector3f(0, 0, 0), vyr::cVector3f(2, 0, 0),
                                        vyr::cVector3f(0, 0, 2), vyr::cVector3f(2, 0, 2)})
            vb.AddVertexVec3f(vyr::eVertexBufferElement_Position, v);
        // Two triangles over four corners, 0 1 2 and 2 1 3, sharing the edge between 1 and 2.
        // Together they make a flat 2 by 2 square at height 0.
        for (unsigned int lIdx : {0u, 1u, 2u, 2u, 1u, 3u})
            vb.AddIndex(lIdx);
        vyr::cPhysicsWorldNewton world;
        vyr::cBinaryBuffer shape;
        // Stores the shape in the engine's own record format, so the bytes inside the cache are
        // ones its reader can really parse.
        world.SaveMeshShapeToBuffer(world.CreateMeshShape(&vb), &shape);

        vyr::cMapCacheBody body;
        body.msName = "CombinedObjects0";
        body.msMaterial = "Default";
        body.mbBlocksLight = true;
        // Copies the bytes out of the buffer, so the body does not depend on shape afterwards.
        body.mvShape.assign(shape.GetDataPointer(), shape.GetDataPointer() + shape.GetSize());
        data.mvBodies.push_back(body);

        vyr::cMapCacheShapeBody crate;
        crate.m_mtxBody = vyr::cMatrixf::Identity;
        vyr::cMapCacheShape box;
        box.mlType = 1;
        box.mvSize = vyr::cVector3f(1, 2, 3);
        box.m_mtxOffset = vyr::cMatrixf::Identity;
        // Starts as a copy of the box, so it also has the size 1, 2, 3 and the identity offset;
        // only the type number differs.
        vyr::cMapCacheShape ball = box;
        ball.mlType = 2;
        crate.mvShapes = {box, ball};
        data.mvShapeBodies.push_back(crate);

        vyr::cMapCacheMesh mesh;
        mesh.msName = "CombinedObjects0";
        mesh.mbCastShadows = true;
        // Has to agree with the element arrays, which Array below sizes for four vertices, and
        // with the indices, which must stay under 4.
        mesh.mlVertexCount = 4;
        // Makes one vertex element with every float set to the same value. Its size is 4 vertices
        // times the component count: 12 floats for a normal of 3, 16 for a position of 4. The
        // values only fill the layout and describe no real surface.
        auto Array = [](vyr::eVertexBufferElement aElement, int alComponents, float afValue)
        {
            vyr::cMapCacheElementArray array;
            array.mElement = aElement;
            array.mlComponents = alComponents;
            array.mvFloats.assign(static_cast<size_t>(4 * alComponents), afValue);
            return array;
        };
        mesh.mvElements = {Array(vyr::eVertexBufferElement_Normal, 3, 0.6f),
                           Array(vyr::eVertexBufferElement_Position, 4, 1.5f),
                           Array(vyr::eVertexBufferElement_Color0, 4, 0.2f),
                           Array(vyr::eVertexBufferElement_Texture1Tangent, 4, -0.8f),
                           Array(vyr::eVertexBufferElement_Texture0, 3, 0.25f)};
        // The same two triangles as in the collision shape above, with 3 as the highest index.
        mesh.mvIndices = {0, 1, 2, 2, 1, 3};
        data.mvMeshes.push_back(mesh);
        vyr::cBinaryBuffer full;
        // By now data holds one mesh body, one body of two shapes and one mesh, so this cache has
        // an entry in each of the three lists.
        vyr::cMapCacheFile::Write(data, &full);
        Seed("map_cache", "room.map_cache",
             std::string(reinterpret_cast<const char*>(full.GetDataPointer()), full.GetSize()));
    }

    // Mesh collision records as the map cache writes them: a floor and a lone triangle.
    {
        vyr::cPhysicsWorldNewton world;
        // Builds a collision shape from corners and indices, and seeds its saved record alone,
        // outside any map cache. Every index has to be below the number of corners. The world is
        // captured by reference and shared by both calls.
        auto Save = [&](const std::string& asName, const std::vector<vyr::cVector3f>& avCorners,
                        const std::vector<unsigned int>& avIndices)
        {
            vyr::cVertexBufferOGL_Array vb(nullptr, vyr::eVertexBufferDrawType_Tri,
                                           vyr::eVertexBufferUsageType_Static, 0, 0);
            vb.CreateElementArray(vyr::eVertexBufferElement_Position,
                                  vyr::eVertexBufferElementFormat_Float, 4);
            for (const vyr::cVector3f& v : avCorners)
                vb.AddVertexVec3f(vyr::eVertexBufferElement_Position, v);
            for (unsigned int lIdx : avIndices)
                vb.AddIndex(lIdx);
            vyr::cBinaryBuffer buffer;
            world.SaveMeshShapeToBuffer(world.CreateMeshShape(&vb), &buffer);
            // Pointer and size again, since the record is binary and may contain zero bytes.
            Seed("mesh_shape", asName,
                 std::string(reinterpret_cast<const char*>(buffer.GetDataPointer()),
                             buffer.GetSize()));
        };
        // A 4 by 4 square around the origin, split along the diagonal from corner 0 to corner 2.
        Save("floor.shape",
             {vyr::cVector3f(-2, 0, -2), vyr::cVector3f(2, 0, -2), vyr::cVector3f(2, 0, 2),
              vyr::cVector3f(-2, 0, 2)},
             {0, 1, 2, 0, 2, 3});
        // The smallest mesh there is: one face, with no edge shared with another.
        Save("triangle.shape",
             {vyr::cVector3f(0, 0, 0), vyr::cVector3f(1, 0, 0), vyr::cVector3f(0, 0, 1)},
             {0, 1, 2});
    }

    // Taking an error code keeps remove_all from throwing. By now all the seeds are in gsOut, so a
    // temporary folder that cannot be removed does not change the result.
    std::error_code ec;
    fs::remove_all(vyrfuzz::Folder(), ec);
    return 0;
}

#pragma once
// CMapAmbient: the light colours and the weather of the current map. It keeps
// the diffuse colour with its darkness fade, the ambient colour and the light
// colour the map renderers combine from them, the light-map switch, the map
// weather list of "etcinfo.txt", and the weather effect it started on the
// player's actor.
//
// Weather is an ordinary skill effect carried by the player's actor. The
// ambience holds it through a handle (the owner's and the effect's object
// serials), never through a pointer: the effect and its owner may go at any
// time, and the handle then simply finds nothing.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CAbleToMakeEffect;
class CTovEffect;

// What the ambience asks of the running game.
class AmbientHost {
 public:
  virtual ~AmbientHost() = default;
  // The player's actor of the running game mode's world (null without one).
  virtual CAbleToMakeEffect* PlayerActor() = 0;
  // The "/effect" option (weather is shown only while it is on).
  virtual bool EffectsOn() const = 0;
};

// A weather effect as the ambience holds it: its owner and itself by their
// object serials (0: none).
struct WeatherHandle {
  uint64_t owner = 0;
  uint64_t effect = 0;
  bool Empty() const { return effect == 0; }
};

class CMapAmbient {
 public:
  // The weather effects of the sky kinds and of the map keywords.
  static constexpr int32_t kSnowEffect = 162;
  static constexpr int32_t kSakuraEffect = 163;
  static constexpr int32_t kFireworkBurstEffect = 297;
  static constexpr int32_t kFireworkSoundEffect = 301;
  static constexpr int kFireworkBursts = 160;
  // A stopped weather effect runs on for this many frames, and blocks every
  // new start while it does.
  static constexpr int32_t kFadeOutFrames = 300;
  static constexpr float kFadeStep = 0.005f;
  static constexpr float kDimmedLevel = 0.5f;

  CMapAmbient() = default;

  // The effect id of a sky weather kind (taken by its low byte); -1 for none.
  static int32_t WeatherEffectOfKind(int kind);

  // A "weather" entry of "etcinfo.txt": (map name, keyword), both lower-case.
  void AddMapWeather(std::pair<std::string, std::string> entry);
  const std::vector<std::pair<std::string, std::string>>& MapWeatherList() const { return mapWeatherList_; }

  // The weather entries of the map (its file name with ".rsw"): "snow",
  // "sakura" and "pokjuk"; nothing while "/effect" is off.
  void StartMapWeather(AmbientHost& host, const std::string& mapName);
  // The sky weather of a kind on the player's actor.
  void StartWeather(AmbientHost& host, int kind);
  void LaunchSnow(AmbientHost& host);
  // The fireworks sound and 160 bursts on the player's actor; not guarded and
  // not kept as the weather effect.
  void LaunchFireworks(AmbientHost& host);
  // The kept weather effect ends 300 frames from now (it stays kept).
  void StopWeather(AmbientHost& host);
  // Forgets the weather effect; it keeps running.
  void ForgetWeatherEffect() { weather_ = {}; }

  // The steps of entering a map (after the sky set-up's own starts are done
  // by the caller): forget, the map's list, the Christmas maps' snow, and on
  // the service types 8 and 9 the fireworks of "comodo.rsw".
  void EnterMap(AmbientHost& host, const std::string& mapName, int serviceType);
  // The "/effect" option was switched: on the Christmas maps snow starts or stops.
  void OnEffectOptionChanged(AmbientHost& host, const std::string& mapName, bool on);

  void SetDimmed() { dimmed_ = true; }
  void ClearDimmed() { dimmed_ = false; }
  bool IsDimmed() const { return dimmed_; }

  // One step per game-mode frame: the darkness fade, the weather effect's
  // liveness and the light colour.
  void Update(AmbientHost& host);

  // The map reader's colours: the diffuse colour (also the fade's ceiling)
  // and the ambient colour.
  void SetMapColours(const std::array<float, 3>& diffuse, const std::array<float, 3>& ambient);

  // (0, -1000, 0) up to the tables' rounding.
  static std::array<float, 3> GetLightDir();

  // The kept weather effect, when its owner is still the player's actor and
  // still carries it.
  CTovEffect* WeatherEffect(AmbientHost& host) const;
  const WeatherHandle& Weather() const { return weather_; }
  uint64_t WeatherOwner() const { return weatherOwner_; }

  bool isLightMapOff = true;
  std::array<float, 3> diffuse{1.0f, 1.0f, 1.0f};
  std::array<float, 3> diffuseTarget{0.0f, 0.0f, 0.0f};
  std::array<float, 3> ambient{0.0f, 0.0f, 0.0f};
  std::array<float, 3> lightColor{1.0f, 1.0f, 1.0f};

 private:
  // The guarded launch: nothing while the kept effect is fading out; else the
  // player's actor becomes the owner and the new effect is kept. False when
  // the fade blocked it.
  bool GuardedLaunch(AmbientHost& host, int32_t effectId);
  // True while the kept effect has 300 frames or fewer left.
  bool Fading(AmbientHost& host) const;
  void Keep(CAbleToMakeEffect* owner, int32_t effectId);

  bool dimmed_ = false;
  std::vector<std::pair<std::string, std::string>> mapWeatherList_;
  uint64_t weatherOwner_ = 0;
  WeatherHandle weather_;
};

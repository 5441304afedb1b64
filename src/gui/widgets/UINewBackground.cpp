#include "gui/widgets/UINewBackground.h"

#include "core/TheGame.h"
#include "engine/io/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "gui/widgets/BackgroundData.h"

namespace {

// Canvas heights that the layout rules count from, and the picture width.
constexpr float MinHeight = 1600;
constexpr float ReferenceHeight = 1920;
constexpr float PictureWidth = 1080;
constexpr float UnlimitedHeight = 5000;

}  // namespace

void UINewBackground::Start() {
  CalculatePosition();
  if (!IdBackground.empty()) SetIdBackground(IdBackground);
}

void UINewBackground::RemapReferences(const engine::CloneMap& map) {
  map.Remap(ColorBackgroundImage);
  map.Remap(BackgroundBackImage);
  map.Remap(BackgroundFrontImage);
  map.Remap(_canvas);
}

void UINewBackground::SetIdBackground(const std::string& id, const std::string&, const std::string&) {
  IdBackground = id;
  engine::Log::Warning("setbackground := " + id);
  const BackgroundDataModel* record = nullptr;
  if (BackgroundData* data = TheGame::GetComponent<BackgroundData>()) {
    record = data->GetBackground(id);
  } else {
    // Without the service no id has a record; say so the way an unknown id is reported.
    engine::Log::Error("Background not Found! id := " + id);
  }
  if (record) {
    _backgroundDataModel = *record;
    InitBackground();
  } else {
    _backgroundDataModel.reset();
  }
}

void UINewBackground::PrepareBackground(const std::string& id, std::optional<bool> isDay) {
  BackgroundData* data = TheGame::GetComponent<BackgroundData>();
  const BackgroundDataModel* record = data ? data->GetBackground(id) : nullptr;
  if (!record) return;
  const bool day = isDay.value_or(_isDay);
  if (!Owner().ActiveInHierarchy()) {
    // Not drawn ahead: its pictures decoded at least. The cached sprite is the one the window will show:
    // its page decoded now is the one it draws. (Drawn ahead, each picture is made ready as it will be
    // drawn: a front picture stretched to the screen as its composite alone, without its 2 MB texture.)
    for (const std::string* name : {day ? &record->imageBackgroundDay : &record->imageBackgroundNight,
                                    day ? &record->imageDay : &record->imageNight}) {
      if (name->empty()) continue;
      if (auto sprite = engine::Resources::LoadSprite("Sprites/Background/" + *name))
        engine::Platform::Prepare(sprite->Page());
    }
    return;
  }
  // Everything InitBackground writes, kept to be put back field by field (laying out the shown record
  // again could leave a hidden layer at another size).
  struct Layer {
    engine::Image* image;
    bool active;
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color;
    engine::ImageType type;
    engine::Vector2 position, size;
    float z;
  };
  std::vector<Layer> layers;
  for (engine::Image* image :
       {ColorBackgroundImage.Get(), BackgroundBackImage.Get(), BackgroundFrontImage.Get()}) {
    if (!image) continue;
    const engine::RectTransform& t = image->Transform();
    layers.push_back({image, image->Owner().ActiveSelf(), image->Sprite, image->Color, image->Type,
                      t.AnchoredPosition, t.SizeDelta, t.LocalZ});
  }
  std::optional<BackgroundDataModel> shown = std::move(_backgroundDataModel);
  const engine::Vector2 canvasSize = _canvasSize;
  const float backgroundSize = _backgroundSize, offsetBackground = _offsetBackground;
  const bool shownDay = _isDay;
  _backgroundDataModel = *record;
  _isDay = day;
  // Its pictures are asked for above: read in the frames' time for it, not at once.
  _preparing = true;
  InitBackground();
  _preparing = false;
  engine::Platform::PrepareShown(Owner());
  _isDay = shownDay;
  _backgroundDataModel = std::move(shown);
  _canvasSize = canvasSize;
  _backgroundSize = backgroundSize;
  _offsetBackground = offsetBackground;
  for (const Layer& layer : layers) {
    layer.image->Owner().SetActive(layer.active);
    layer.image->Sprite = layer.sprite;
    layer.image->Color = layer.color;
    layer.image->Type = layer.type;
    engine::RectTransform& t = layer.image->Transform();
    t.AnchoredPosition = layer.position;
    t.SizeDelta = layer.size;
    t.LocalZ = layer.z;
  }
}

void UINewBackground::SwitchDayOrNight(bool isDay) {
  _isDay = isDay;
  if (_backgroundDataModel) InitBackground();
}

void UINewBackground::CalculatePosition() {
  if (engine::Canvas* canvas = _canvas.Get()) {
    _canvasSize = canvas->IsRootCanvas() ? canvas->Size() : canvas->Owner().Transform().Size();
  } else {
    _canvasSize = engine::CanvasScaler::CanvasSizeOf(Owner());
  }
  float h = _canvasSize.y;
  if (h < MinHeight) {
    _canvasSize.y = MinHeight;
    _offsetBackground = -270;
    h = MinHeight;
  } else if (h < ReferenceHeight) {
    _offsetBackground = h - ReferenceHeight + 50;
  } else if (h > ReferenceHeight) {
    _offsetBackground = (h - ReferenceHeight) * 0.5f;
  } else {
    _offsetBackground = 0;
  }
  _backgroundSize = h - static_cast<float>(_offsetBottomPosition);
}

bool UINewBackground::ShowPicture(engine::Image& image, const std::string& name) {
  if (name.empty()) {
    image.Owner().SetActive(false);
    return false;
  }
  image.Owner().SetActive(true);
  image.Color = engine::Color::White();
  const std::string path = "Sprites/Background/" + name;
  image.Sprite = engine::Resources::LoadSprite(path);
  // The layer stays shown, with no picture.
  if (!image.Sprite) {
    engine::Log::Error("Background sprite not found := " + path);
    return true;
  }
  // The largest pictures of a window: decoded beside the building of the rest of it, and waited for only
  // when the frame draws them.
  if (!_preparing) engine::Platform::DecodeAhead(image.Sprite->Page());
  return true;
}

void UINewBackground::InitBackground() {
  if (!_backgroundDataModel) return;
  const BackgroundDataModel& record = *_backgroundDataModel;
  CalculatePosition();

  if (engine::Image* color = ColorBackgroundImage.Get()) {
    color->Color = _isDay ? engine::Color::White() : engine::Color::Black();
  }
  const std::string& backName = _isDay ? record.imageBackgroundDay : record.imageBackgroundNight;
  const std::string& frontName = _isDay ? record.imageDay : record.imageNight;
  const float offset = static_cast<float>(_isDay ? record.offsetDay : record.offsetNight);
  const bool band = record.bottom != -1;

  engine::Image* back = BackgroundBackImage.Get();
  engine::Image* front = BackgroundFrontImage.Get();

  if (back && ShowPicture(*back, backName)) {
    if (!band) back->Transform().SetLocalPosition(engine::Vector3{0, offset, 0});
    back->Type = engine::ImageType::Sliced;
    back->SetNativeSize();
  }

  if (front) {
    engine::RectTransform& t = front->Transform();
    if (ShowPicture(*front, frontName)) {
      front->Type = engine::ImageType::Sliced;
      t.SetLocalPosition(
          engine::Vector3{0, static_cast<float>(_offsetBottomPosition) - _canvasSize.y + offset, 0});
      front->SetNativeSize();
      if (record.unlimitedSize) t.SetSize(PictureWidth, UnlimitedHeight);
    }
    // Also for a hidden front picture, as the layout rules have it.
    if (t.Size().y < _backgroundSize) t.SetSize(PictureWidth, _backgroundSize);
    if (_offsetBackground != 0 && record.needDynamicChangePosition) {
      t.SetLocalPosition(t.LocalPosition() + engine::Vector3{0, _offsetBackground, 0});
    }
  }

  if (back) back->Transform().SetSize(PictureWidth, _backgroundSize - 20 - _offsetBackground);

  if (!band) return;
  // A fixed band at the bottom: the back picture fills the view down to the band and the front picture
  // keeps its own size, standing on the band.
  const engine::Vector2 view = Owner().Transform().Size();
  const float bottom = static_cast<float>(record.bottom);
  if (back) {
    back->Transform().SetLocalPosition(engine::Vector3{0, 0, 0});
    back->Transform().SetSize(view.x, view.y - bottom);
  }
  if (front) {
    front->SetNativeSize();
    front->Transform().SetLocalPosition(engine::Vector3{0, bottom - view.y, 0});
  }
}

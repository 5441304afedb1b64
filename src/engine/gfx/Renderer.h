#pragma once
// The drawing backend over an SDL renderer: meshes in window pixels, clipped to a rectangle, each after its
// drop shadow. It knows nothing of canvases or scene objects; ui/CanvasRenderer walks those and hands it
// their meshes. Texture pages are uploaded once per page version and kept while the page lives.
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/Math.h"

struct SDL_Renderer;

namespace engine {

struct Mesh;
class TexturePage;

// A rectangle of window pixels that drawing is clipped to.
struct ClipRect {
  float x0, y0, x1, y1;
  [[nodiscard]] bool Empty() const { return x1 <= x0 || y1 <= y0; }
  [[nodiscard]] ClipRect Intersect(const ClipRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// A drop shadow: the mesh again, moved by `offset` in its local units, in one colour that takes the mesh's
// alpha when `useGraphicAlpha` is set.
struct MeshShadow {
  Vector2 offset;
  Color color;
  bool useGraphicAlpha = true;
};

struct RenderStats {
  int meshes = 0;          // graphics drawn
  int copies = 0;          // drawn as plain rectangle copies
  int geometry = 0;        // drawn as triangles
  int textureUploads = 0;  // since the renderer was made
  int compositesMade = 0;  // the same
  // Screen pixels of the frame's copies and fills by how they were drawn, the software renderer's costs in
  // rising order: copied or filled over, blended, blended with a tint (colour or alpha modulation).
  long long opaquePixels = 0;
  long long blendedPixels = 0;
  long long modulatedPixels = 0;
  // Bytes held by the textures of pictures and by composites, as the frame ended.
  long long textureBytes = 0;
  long long compositeBytes = 0;
};

class Renderer final {
 public:
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Tells the renderer, before the frame starts, of a mesh the frame will draw, so that pictures cut from
  // one file share its decode.
  void WillDraw(const Mesh& mesh);
  // Starts a frame: clears the window to the bar colour and fills the viewport with the background colour.
  void BeginFrame();
  // Draws `mesh` placed by `toScreen` (its local units to window pixels) inside `clip`, after `shadow` when
  // there is one.
  void DrawMesh(const Mesh& mesh, const Matrix2D& toScreen, const ClipRect& clip, const MeshShadow* shadow);
  // Ends the frame: lifts the clip and lets go of textures that have not been drawn for a while.
  void EndFrame();
  // A frame that draws nothing (its picture is the one on screen) still counts for how long textures go
  // unseen, those of the picture on screen aside.
  void SkipFrame();

  // Outside the viewport (letterbox bars).
  Color BarColor{0.06f, 0.06f, 0.08f, 1};
  // Behind the canvases inside the viewport.
  Color BackgroundColor = Color::Black();
  // Software rendering: a picture's tint, alpha and drop shadow are baked into its cached composite, which is
  // then drawn without modulation (SDL's slowest path). Off, SDL applies them at each copy: the same picture
  // within rounding, kept to check the cached one against.
  bool BakeInComposites = true;
  // Bytes the textures of pictures and the composites may hold together: beyond it, those not drawn in the
  // last two frames go, the longest unseen first (a list scrolled through its whole length would otherwise
  // keep every picture it passed for seconds). What the screen shows is kept whatever it costs.
  long long TextureBudget = 40LL << 20;
  // Bytes beyond the budget that what was made ahead and not drawn yet (Prepare, PrepareDraw) may hold, for a
  // screen that leads to several windows; what is drawn keeps to TextureBudget whatever this is.
  long long AheadAllowance = 0;

  // Asks for `page` to be decoded and uploaded before it is first drawn, in the frames with time to spare
  // (WorkOffPrepared), the very way its first draw would do it. A prepared picture stays until it is drawn
  // or its page goes, however long the screen before it is shown.
  void Prepare(const std::shared_ptr<TexturePage>& page);
  // Prepares the asked-for pictures in order while `nowMs()` stays under `budgetMs` after the call began,
  // and none once it is past: a queue longer than the time is spread over later calls. Returns whether
  // some are still waiting.
  bool WorkOffPrepared(double budgetMs, const std::function<double()>& nowMs);
  // Asks for `mesh`, to be drawn as DrawMesh would draw it, to be made ready ahead of its first draw with the
  // pictures above (WorkOffPrepared): the composite it will be drawn from baked, or else its picture
  // uploaded, and kept until drawn. The mesh is copied; a page gone meanwhile is passed over.
  void PrepareDraw(const Mesh& mesh, const Matrix2D& toScreen, const ClipRect& clip,
                   const MeshShadow* shadow);
  // Pictures and draws asked to be prepared and not ready yet.
  [[nodiscard]] int PreparedWaiting() const;
  // Starts decoding `page` at once on a thread of its own, straight into its texture (made here), so that the
  // decode runs while this thread goes on; its first draw waits for it if it is not done by then. Pictures
  // not decoded so (not a whole PNG file, not the software renderer, a build without threads) are prepared
  // instead (Prepare). A picture already uploaded is left as it is.
  void DecodeAhead(const std::shared_ptr<TexturePage>& page);
  // Decodes started by DecodeAhead whose pictures have not been taken in yet.
  [[nodiscard]] int DecodingAhead() const;
  // Waits until the decodes and cuts running on threads of their own are done (they are taken in as usual,
  // by the next draw or WorkOffPrepared), or `maxMs` has passed.
  void AwaitWorkAhead(double maxMs);

  [[nodiscard]] const RenderStats& Stats() const;
  // The last frame drew a picture the direct way because its composite is made only from the second frame
  // it keeps its size: the next frame shows it from the composite, as every later frame will, even when
  // nothing else changes (a screen that went still right then would otherwise keep the direct picture, a
  // little off the composite's, up to a quarter of the range at the clipped edge of a scaled flag).
  [[nodiscard]] bool WantsAnotherFrame() const;
  // Forgets uploaded textures (after the SDL renderer lost them).
  void ClearTextures();
  [[nodiscard]] SDL_Renderer* Raw() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine

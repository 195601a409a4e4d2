/*
 * Draws a world's canvases, merging graphics into shared draw calls where their layering allows
 * it. Prepare resets the per-frame lists, then Walk goes down each canvas's object tree carrying
 * alpha and clip, and Append moves meshes into screen space and files their indices under a Draw.
 * OnRender uploads the joined lists and issues the draws in order. Because vertices are already in
 * screen pixels, elements with different transforms can share a draw. Tree order is paint order,
 * and the merging must preserve it.
 */
#include "engine/ui/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/UIAssets.h"
#include "engine/ui/UISystem.h"
#include "engine/window/Window.h"

namespace pigmenta {
UIRenderer::UIRenderer(Window& window, UIAssets& assets, ShaderLibrary& shaders)
    : window_(window), assets_(assets), device_(std::make_unique<RenderDevice>(shaders)),
      defaultMaterial_(std::make_shared<Material>(shaders.Get("Sprite"), "Default-UI")),
      geometry_(std::make_unique<GpuGeometry>(true)) {}

UIRenderer::~UIRenderer() = default;

// Gives the GPU copy of one font page, made on first use and kept per Font address. The whole page
// is uploaded again only when its version has changed. Walk calls this after the label's Build, so
// glyphs rasterised during layout reach the texture before OnRender draws.
const Texture* UIRenderer::AtlasFor(Font& font, int page) {
  auto& textures = atlases_[&font];
  if (textures.size() <= static_cast<size_t>(page)) textures.resize(static_cast<size_t>(page) + 1);
  AtlasTexture& atlas = textures[static_cast<size_t>(page)];
  const AtlasPage& pixels = font.Pages()[static_cast<size_t>(page)];
  if (!atlas.texture) {
    atlas.texture = Texture::CreateEmpty(AtlasPage::kSize, AtlasPage::kSize, font.Name() + " atlas");
    atlas.version = 0;
  }
  if (atlas.texture && atlas.version != pixels.version) {
    atlas.texture->Update(pixels.pixels);
    atlas.version = pixels.version;
  }
  return atlas.texture.get();
}

namespace {
// A vertex alpha that rounds to the byte 0: with the default material's alpha blending such a
// graphic leaves every pixel as it was.
bool Unseen(float alpha) { return alpha * 255.0f + 0.5f < 1.0f; }
}  // namespace

UIRenderer::Draw& UIRenderer::NewDraw(const Texture* texture, const Material* material, const std::optional<Clip>& clip,
                                      Vec2 lo, Vec2 hi) {
  // Draws are kept from frame to frame, so their index lists keep their room.
  if (drawCount_ == draws_.size()) draws_.emplace_back();
  // drawCount_ marks the entries in use this frame; those past it are leftovers, so loops must
  // stop there and not at draws_.size().
  Draw& draw = draws_[drawCount_++];
  draw.texture = texture;
  draw.material = material;
  draw.clip = clip;
  draw.boundsMin = lo;
  draw.boundsMax = hi;
  draw.indices.clear();
  draw.firstIndex = 0;
  return draw;
}

void UIRenderer::Append(const UIMesh& mesh, const Mat4& toScreen, const Texture* texture, const Material* material,
                        const std::optional<Clip>& clip) {
  if (mesh.indices.empty()) return;
  const auto base = static_cast<uint32_t>(vertices_.size());
  // uv1 is where a vertex lies across its own graphic (0..1 each way), whatever its sprite's
  // slicing did to uv0: gradients read it to span the whole element.
  Vec2 localMin(1e30f), localMax(-1e30f);
  for (const UIVertex& v : mesh.vertices) {
    localMin = glm::min(localMin, v.position);
    localMax = glm::max(localMax, v.position);
  }
  // A graphic with no width or height would divide by zero in uv1; with this floor it gets 0 on
  // that axis.
  const Vec2 localSize = glm::max(localMax - localMin, Vec2(1e-6f));
  // A UI matrix maps the element's plane (z = 0) to the screen: only its x and y rows and its
  // translation take part, summed in the order the full product would.
  const Vec2 column0(toScreen[0]), column1(toScreen[1]), column3(toScreen[3]);
  vertices_.resize(base + mesh.vertices.size());
  Vertex* out = vertices_.data() + base;
  Vec2 lo(1e30f), hi(-1e30f);
  Color lastColor = mesh.vertices.front().color;
  Color32 lastBytes = Color32::From(lastColor);
  for (const UIVertex& v : mesh.vertices) {
    const Vec2 position = (column0 * v.position.x + column1 * v.position.y) + column3;
    out->position = Vec3(position, 0.0f);
    if (!(v.color == lastColor)) {  // a graphic's vertices mostly share one colour
      lastColor = v.color;
      lastBytes = Color32::From(lastColor);
    }
    out->color = lastBytes;
    out->uv0 = v.uv;
    out->uv1 = (v.position - localMin) / localSize;
    ++out;
    lo = glm::min(lo, position);
    hi = glm::max(hi, position);
  }
  auto overlaps = [&](const Draw& d) {
    return lo.x < d.boundsMax.x && hi.x > d.boundsMin.x && lo.y < d.boundsMax.y && hi.y > d.boundsMin.y;
  };
  Draw* target = nullptr;
  const int oldest = std::max(0, static_cast<int>(drawCount_) - kMaxLookBack);
  // Looks back over at most kMaxLookBack draws for one with the same texture, material and clip.
  // The match is tested before the overlap because joining a draw that lies underneath is fine:
  // its indices run in order, so the new ones paint last. After draws A and B, a graphic matching
  // only A joins it if it clears B's bounds, and otherwise opens a third draw.
  for (int i = static_cast<int>(drawCount_) - 1; i >= oldest; --i) {
    Draw& candidate = draws_[static_cast<size_t>(i)];
    if (candidate.texture == texture && candidate.material == material && candidate.clip == clip) {
      target = &candidate;
      break;
    }
    if (overlaps(candidate)) break;  // it would be drawn over something it must cover
  }
  if (!target) target = &NewDraw(texture, material, clip, lo, hi);
  // The box has to cover all graphics merged into the draw, since later overlap tests see only the
  // box.
  target->boundsMin = glm::min(target->boundsMin, lo);
  target->boundsMax = glm::max(target->boundsMax, hi);
  const size_t first = target->indices.size();
  target->indices.resize(first + mesh.indices.size());
  uint32_t* indices = target->indices.data() + first;
  // Mesh indices count from the mesh's own start; adding base makes them 32-bit positions in the
  // frame's shared vertex list.
  for (uint16_t index : mesh.indices) *indices++ = base + index;
}

// Paints an object's own components first and its children after, so children cover their parent
// and later siblings cover earlier ones. alpha and clip are passed by value, so a group or mask
// affects its own object and descendants but not its siblings.
void UIRenderer::Walk(GameObject& object, float alpha, std::optional<Clip> clip, float canvasScale) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
    // A group at 0.5 inside another at 0.5 shows at 0.25, or at 0.5 when the inner one ignores its
    // parents.
    alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
  }
  // Skips the whole subtree, including a group further down that would ignore its parents.
  if (alpha <= 0.001f) return;
  if (auto* mask = object.GetComponent<RectMask>(); mask && mask->IsActiveAndEnabled()) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
      Vec3 corners[4];
      rect->GetWorldCorners(corners);
      // The clip ends up as a glScissor box, which is always upright, so a rotated mask clips to
      // the bounds of its four corners.
      Vec2 lo(corners[0]), hi(corners[0]);
      for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
      }
      Clip own{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
               static_cast<int>(std::ceil(hi.x - lo.x)), static_cast<int>(std::ceil(hi.y - lo.y))};
      if (clip) {  // nested masks clip to their intersection
        const int x0 = std::max(clip->x, own.x), y0 = std::max(clip->y, own.y);
        const int x1 = std::min(clip->x + clip->width, own.x + own.width);
        const int y1 = std::min(clip->y + clip->height, own.y + own.height);
        // (0, 0, 100, 50) with (80, 10, 50, 100) gives (80, 10, 20, 40). Masks that miss each
        // other give size 0, as glScissor rejects a negative one.
        own = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      }
      clip = own;
    }
  }
  const Mat4& toScreen = object.GetTransform().LocalToWorld();
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* image = GameObject::As<Image>(component.get())) {
      const float imageAlpha = image->Color.a * alpha;
      // Zero alpha is known to change nothing only with the default material, so an image with its
      // own material is built regardless.
      if (!image->MaterialAsset && Unseen(imageAlpha)) continue;
      scratch_.Clear();
      image->BuildMesh(scratch_, image->Color.WithAlpha(imageAlpha));
      const Texture* texture = image->SpriteAsset && image->SpriteAsset->texture ? image->SpriteAsset->texture.get()
                                                                                 : device_->WhiteTexture().get();
      const Material* material = image->MaterialAsset ? image->MaterialAsset.get() : defaultMaterial_.get();
      Append(scratch_, toScreen, texture, material, clip);
      ++stats_.graphics;
    } else if (auto* meshImage = GameObject::As<MeshImage>(component.get())) {
      const UIMesh& mesh = meshImage->BuildMesh(meshImage->Color.WithAlpha(meshImage->Color.a * alpha));
      const Material* material = meshImage->MaterialAsset ? meshImage->MaterialAsset.get() : defaultMaterial_.get();
      Append(mesh, toScreen, device_->WhiteTexture().get(), material, clip);
      ++stats_.graphics;
    } else if (auto* label = GameObject::As<Label>(component.get())) {
      // Its outline and shadow fade with it, so a text too faint to show has nothing to show.
      const float labelAlpha = label->Color.a * alpha;
      // The 1 stands for the text itself, so a strong outline or shadow can only make the label
      // harder to skip. The test comes ahead of GetFont and Build, which saves loading a font and
      // laying out text that would not show.
      const float strongest = std::max({1.0f, label->OutlineColor.a, label->ShadowColor.a});
      if (label->Text.empty() || Unseen(labelAlpha * strongest)) continue;
      Font* font = assets_.GetFont(label->FontName);
      if (!font) continue;
      const TextLayoutResult& text = label->Build(*font, canvasScale, label->Color.WithAlpha(labelAlpha));
      for (size_t page = 0; page < text.pages.size(); ++page) {
        Append(text.pages[page], toScreen, AtlasFor(*font, static_cast<int>(page)), defaultMaterial_.get(), clip);
      }
      ++stats_.graphics;
    }
  }
  for (Transform* child : object.GetTransform().Children()) Walk(child->GetGameObject(), alpha, clip, canvasScale);
}

void UIRenderer::Prepare(World& world) {
  vertices_.clear();
  indices_.clear();
  drawCount_ = 0;
  stats_ = {};
  UISystem* ui = world.GetSystem<UISystem>();
  for (Canvas* canvas : ui ? ui->FrameCanvases(world) : RootCanvases(world)) {
    Walk(canvas->GetGameObject(), 1.0f, std::nullopt, canvas->ScaleFactor());
  }
  stats_.vertices = static_cast<int>(vertices_.size());
  for (size_t i = 0; i < drawCount_; ++i) {
    Draw& draw = draws_[i];
    // Draws with 6, 12 and 6 indices start at 0, 6 and 18. The lists are joined only after the
    // walk because an earlier draw can gain indices until then.
    draw.firstIndex = indices_.size();
    indices_.insert(indices_.end(), draw.indices.begin(), draw.indices.end());
  }
}

void UIRenderer::OnRender(World& world) {
  Prepare(world);
  if (drawCount_ == 0) return;
  geometry_->Upload(vertices_, indices_);
  window_.BindDefaultFramebuffer();
  const ScreenRect screen = window_.Screen();
  // One unit is one screen pixel with the origin at the bottom left, the space of Append's
  // vertices.
  const Mat4 projection = glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height), -1.0f, 1.0f);
  const GameTime& time = world.Time();
  device_->BeginPass(projection,
                     Vec4(static_cast<float>(time.TimeSinceSceneLoad()), static_cast<float>(time.gameTime),
                          static_cast<float>(time.deltaTime), static_cast<float>(time.realTime)),
                     Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
  geometry_->Bind();
  for (size_t i = 0; i < drawCount_; ++i) {
    const Draw& draw = draws_[i];
    if (draw.clip) {
      glEnable(GL_SCISSOR_TEST);
      // glScissor counts from the framebuffer's corner and clips from the screen rectangle's,
      // hence the offset.
      glScissor(screen.x + draw.clip->x, screen.y + draw.clip->y, draw.clip->width, draw.clip->height);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The matrix is the identity because Append has already applied the transforms. A draw whose
    // material does not bind is skipped and not counted.
    if (!device_->Bind(*draw.material, draw.texture, Mat4(1.0f))) continue;
    geometry_->Bind();
    geometry_->DrawTriangles(draw.firstIndex, draw.indices.size());
    ++stats_.drawCalls;
  }
  // The scissor test is global GL state; left on, it would cut later drawing and clears too.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace pigmenta

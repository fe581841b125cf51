// Nine-slice drawing shared by sprite renderers and canvas images.
#pragma once

namespace engine {

template <class Project>
void DrawSliced(Graphics& g, const Sprite& s, Rect r, float unitsPerPixel, Color color, Project project, bool grey) {
    float bl = s.border[0] * unitsPerPixel, bb = s.border[1] * unitsPerPixel;
    float br = s.border[2] * unitsPerPixel, bt = s.border[3] * unitsPerPixel;
    // Borders shrink together when the rectangle is smaller than they are.
    float kx = (bl + br) > r.width && bl + br > 0 ? r.width / (bl + br) : 1.0f;
    float ky = (bb + bt) > r.height && bb + bt > 0 ? r.height / (bb + bt) : 1.0f;
    float xs[4] = {r.x, r.x + bl * kx, r.x + r.width - br * kx, r.x + r.width};
    float ys[4] = {r.y, r.y + bb * ky, r.y + r.height - bt * ky, r.y + r.height};
    const Rect& t = s.rect;
    float us[4] = {t.x, t.x + s.border[0], t.x + t.width - s.border[2], t.x + t.width};
    float vs[4] = {t.y, t.y + s.border[1], t.y + t.height - s.border[3], t.y + t.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vector2 c[4] = {project(Vector2{xs[i], ys[j]}), project(Vector2{xs[i], ys[j + 1]}),
                            project(Vector2{xs[i + 1], ys[j + 1]}), project(Vector2{xs[i + 1], ys[j]})};
            g.DrawQuad(c, color, s.texture, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, grey);
        }
}

}  // namespace engine

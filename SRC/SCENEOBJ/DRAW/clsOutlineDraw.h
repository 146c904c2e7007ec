// The outline of a selected (or wireframe) surface: its edges as lines in one colour with the
// material's alpha, pushed toward the viewer, through the material's line program.
#pragma once
#include <functional>
#include <vector>

class Material_cls;

class OutlineDraw_cls {
public:
    // The named selection colour: "Selected" for status 1, "Active" for any other.
    static std::vector<float> GetSelectionColor(int status);
    // Draws draw() as lines in colour (its alpha replaced by the material's), with a polygon
    // offset of 30 unless offset is false; lighting and 2-D texturing end off.
    static void Draw(Material_cls& material, std::vector<float> colour, int sampleIndex, bool offset,
                     const std::function<void()>& draw);
};

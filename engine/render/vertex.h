// The corners of drawn triangles, and the buffers batches are built in. A frame reuses the
// same buffers for every batch, so drawing allocates only while a batch outgrows all before it.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/image/image.h"

namespace eng {

// Screen pixels; colour straight alpha; uv a fraction of the texture (ignored without one).
struct Vertex {
    Vec2 position;
    Rgba color;
    Vec2 uv;
};

struct GeometryBuffer {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    // Adds the quad strip between two rows of `count` vertices starting at a and b.
    void stitch(int a, int b, int count) {
        for (int i = 0; i + 1 < count; ++i)
            indices.insert(indices.end(), {a + i, b + i, a + i + 1, a + i + 1, b + i, b + i + 1});
    }
};

}  // namespace eng

/*
 * Checks the generated meshes by their geometry rather than against stored vertex lists. One table
 * of shapes runs through four parameterised tests covering indices, normals, winding and texture
 * range, and separate tests look at the sphere's seam, plane repeats, ribbons and version numbers.
 * A new shape needs a row in the table and a function telling which way is outward at a given
 * vertex. The index test guards the others, which use indices to read vertices without checking
 * them.
 */
#include "platform/render/mesh.hpp"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <string>
#include <vector>

namespace swish {
namespace {

struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    // Where "outside" is for a vertex, or empty for open shapes checked only for consistency.
    std::function<Vec3(Vec3 position)> outward;
};

// For a shape centred on the origin, a vertex's own position serves as its outward direction; it
// need not be the exact normal, only lie on the same side. For the torus, a vertex at (0.25, 0, 0)
// is nearest to (0.23, 0, 0) on the centre line, which leaves (0.02, 0, 0), away from the tube.
const std::vector<ShapeCase>& shapes() {
    static const std::vector<ShapeCase> cases = {
        {"box", [] { return Mesh::box({2, 1, 0.5f}); }, [](Vec3 p) { return p; }},
        {"cube", [] { return Mesh::box({1, 1, 1}); }, [](Vec3 p) { return p; }},
        {"sphere", [] { return Mesh::sphere(0.12f, 12, 24); }, [](Vec3 p) { return p; }},
        {"coarse sphere", [] { return Mesh::sphere(2, 2, 3); }, [](Vec3 p) { return p; }},
        {"cylinder", [] { return Mesh::cylinder(0.5f, 3, 16); }, [](Vec3 p) { return p; }},
        // The tube's centre line is the ring of majorRadius in the x-z plane.
        {"torus", [] { return Mesh::torus(0.23f, 0.02f, 24, 8); },
         [](Vec3 p) { return p - glm::normalize(Vec3(p.x, 0, p.z)) * 0.23f; }},
        {"plane", [] { return Mesh::plane({15, 17}); }, [](Vec3) { return Vec3(0, 1, 0); }},
        {"quad", [] { return Mesh::quad({1, 2}); }, [](Vec3) { return Vec3(0, 0, -1); }},
    };
    return cases;
}

// The test framework finds this by argument lookup, so a failing case is reported by its name
// instead of a dump of bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IndicesAreWholeTrianglesInsideTheVertexList) {
    const Mesh m = GetParam().make();
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    // Stops at the first bad index. The winding test reads vertices through these indices and
    // would run past the list.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

TEST_P(ShapeTest, NormalsAreUnitAndPointOutward) {
    const ShapeCase& c = GetParam();
    const Mesh m = c.make();
    for (const Vertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        const Vec3 out = c.outward(v.position);
        // A vertex lying on its own reference point has no outward direction. Its dot product
        // would be 0 and fail for no reason.
        if (glm::length(out) < 1e-5f) continue;
        EXPECT_GT(glm::dot(v.normal, out), 0)
            << "vertex at " << v.position.x << "," << v.position.y << "," << v.position.z;
    }
}

TEST_P(ShapeTest, WindingAgreesWithTheNormals) {
    const Mesh m = GetParam().make();
    int checked = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        // The cross product points to the side the triangle's winding faces. Only the sign of the
        // later dot product counts, so neither this nor the summed normals have to be normalised.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-5f) continue; // the collapsed triangles at a sphere's poles
        ++checked;
        const Vec3 n = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(face, n), 0) << "triangle " << t / 3;
    }
    // Keeps a mesh made up of nothing but collapsed triangles from passing because all of them
    // were skipped.
    EXPECT_GT(checked, 0);
}

TEST_P(ShapeTest, TextureCoordinatesStayOnTheTexture) {
    // The loop refers to a member of the temporary mesh, which keeps the whole mesh alive until
    // the loop ends. The small tolerance is for rounding; coordinates beyond 1 belong to repeated
    // planes, which have their own test.
    for (const Vertex& v : GetParam().make().vertices) {
        EXPECT_GE(v.uv.x, -1e-6f);
        EXPECT_LE(v.uv.x, 1 + 1e-6f);
        EXPECT_GE(v.uv.y, -1e-6f);
        EXPECT_LE(v.uv.y, 1 + 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(shapes()),
                         [](const auto& row) {
                             // Test names may hold only letters, digits and underscores, so
                             // "coarse sphere" becomes "coarse_sphere". Names in the table must
                             // stay different after this change.
                             std::string n = row.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(MeshSphere, SeamsOfTheTextureMeetRoundTheBall) {
    // u runs once round the equator: the first and last columns share positions, so the
    // texture's left and right edges meet without a gap.
    const int rings = 6, segments = 10;
    const Mesh m = Mesh::sphere(1, rings, segments);
    // There is one more row than rings, and each row has segments + 1 = 11 vertices, so row 2 runs
    // from 22 to 32. The extra column exists because one vertex cannot hold both u = 0 and u = 1.
    for (int r = 0; r <= rings; ++r) {
        const Vertex& first = m.vertices[std::size_t(r * (segments + 1))];
        const Vertex& last = m.vertices[std::size_t(r * (segments + 1) + segments)];
        EXPECT_NEAR(glm::length(first.position - last.position), 0, 1e-5f);
        EXPECT_FLOAT_EQ(first.uv.x, 0);
        EXPECT_FLOAT_EQ(last.uv.x, 1);
    }
}

TEST(MeshPlane, TextureRepeatsFollowTheAxes) {
    const Mesh m = Mesh::plane({10, 4}, {5, 2});
    for (const Vertex& v : m.vertices) {
        // The plane is centred, so x runs from -5 to 5. At x = 0 this gives 5 / 10 * 5 = 2.5,
        // halfway through the five repeats.
        EXPECT_NEAR(v.uv.x, (v.position.x + 5) / 10 * 5, 1e-5f); // along x
        EXPECT_NEAR(v.uv.y, (v.position.z + 2) / 4 * 2, 1e-5f);  // along z
    }
}

TEST(MeshRibbons, EachSegmentIsAStripFacingTheEye) {
    const std::vector<Vec3> points = {{0, 0, 0}, {0, -1, 0}, {1, -1, 0.5f}, {1, 0, 0}};
    // Index pairs, not a running strip: four segments that close a loop through the four points.
    // At two triangles each, 8 are expected.
    const std::vector<std::uint32_t> segments = {0, 1, 1, 2, 2, 3, 3, 0};
    const Vec3 eye(0.3f, 0.2f, -4);
    Mesh m;
    Mesh::ribbons(points, segments, 0.02f, eye, m);
    ASSERT_EQ(m.triangleCount(), 2 * segments.size() / 2);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        const Vec3 face = glm::cross(b - a, c - a);
        // The vector runs from the middle of the triangle to the eye, so a positive product means
        // this side faces the viewer. Each segment has to turn by itself, since the points do not
        // lie in one plane.
        EXPECT_GT(glm::dot(face, eye - (a + b + c) / 3.0f), 0);
    }
    // Width across the strip is as asked.
    EXPECT_NEAR(glm::length(m.vertices[1].position - m.vertices[0].position), 0.02f, 1e-5f);
}

TEST(MeshRibbons, RebuildReusesTheMeshAndSkipsBadSegments) {
    const std::vector<Vec3> points = {{0, 0, 0}, {0, 1, 0}};
    Mesh m;
    Mesh::ribbons(points, std::vector<std::uint32_t>{0, 1, 0, 7}, 0.01f, {0, 0, -1}, m);
    // Copied before the mesh is built again, because the rebuild changes the version in place.
    const auto firstVersion = m.version;
    EXPECT_EQ(m.triangleCount(), 2u); // the pair naming particle 7 is left out
    Mesh::ribbons(points, std::vector<std::uint32_t>{0, 1}, 0.01f, {0, 0, -1}, m);
    // Still 2 and not 4: a rebuild replaces the old triangles instead of adding to them.
    EXPECT_EQ(m.triangleCount(), 2u);
    EXPECT_NE(m.version, firstVersion); // the renderer must see the change
    // A segment pointing straight at the eye has no width direction and is dropped.
    Mesh::ribbons(std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}}, std::vector<std::uint32_t>{0, 1}, 0.01f,
                  {0, 0, -3}, m);
    // The earlier triangles must go too, or a ribbon seen end on would keep drawing its last
    // shape.
    EXPECT_EQ(m.triangleCount(), 0u);
}

TEST(MeshVersion, EveryMeshIsNewToTheRenderer) {
    const Mesh a = Mesh::box({1, 1, 1});
    const Mesh b = Mesh::box({1, 1, 1});
    // Equal contents still get different versions, so a version on its own is enough to tell two
    // meshes apart.
    EXPECT_NE(a.version, b.version);
}

} // namespace
} // namespace swish

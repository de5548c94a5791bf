// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include <sstream>

namespace tinyObjLoaderTest
{
TEST (TinyObjLoader, ReadsObjWithItsMaterial)
{
    std::istringstream obj ("mtllib quad.mtl\n"
                            "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                            "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                            "usemtl red\n"
                            "f 1/1 2/2 3/3 4/4\n");
    std::istringstream mtl ("newmtl red\nKd 1.0 0.0 0.25\nmap_Kd red.png\n");

    tinyobj::MaterialStreamReader materialReader (mtl);
    tinyobj::attrib_t attributes;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning, error;
    ASSERT_TRUE (tinyobj::LoadObj (&attributes, &shapes, &materials, &warning, &error, &obj, &materialReader, true)) << error;

    EXPECT_EQ (attributes.vertices.size(), 12u);
    EXPECT_EQ (attributes.texcoords.size(), 8u);
    ASSERT_EQ (shapes.size(), 1u);
    EXPECT_EQ (shapes[0].mesh.num_face_vertices.size(), 2u); // the quad, triangulated
    ASSERT_EQ (materials.size(), 1u);
    EXPECT_EQ (materials[0].name, "red");
    EXPECT_FLOAT_EQ (materials[0].diffuse[2], 0.25f);
    EXPECT_EQ (materials[0].diffuse_texname, "red.png");
    EXPECT_EQ (shapes[0].mesh.material_ids[0], 0);
}
} // namespace tinyObjLoaderTest

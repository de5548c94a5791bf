// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The grid classes registered for the mapper tests (unless the plugin registers them already),
// and helpers that build grids and read their cells back.
#pragma once

#include "../SetupTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperExtractedTexture.h"
#include "Plugins/Miscellaneous/Setup/Mapper/MapperGrid.h"

#include <memory>
#include <vector>

namespace mappertest
{
class MapperGridTestLibrary : public qel::Library
{
public:
    MapperGridTestLibrary()
    {
        qel::declareClass<vimor::MapperExtractedTexture> (*this, "MapperExtractedTexture", "ExtractedTexture");
        qel::declareClass<vimor::MapperPoint> (*this, "MapperPoint", "Object");
        qel::declareClass<vimor::MapperPointOwnedVector> (*this, "MapperPointOwnedVector", "OwnedVector(MapperPoint)");
        qel::declareClass<vimor::MapperShape> (*this, "MapperShape", "Object", qel::ClassOptions { .isAbstract = true });
        qel::declareClass<vimor::TriangleMapperShape> (*this, "TriangleMapperShape", "MapperShape");
        qel::declareClass<vimor::QuadMapperShape> (*this, "QuadMapperShape", "MapperShape");
        qel::declareEnumeration<vimor::GridMapperItemMode> (*this, "GridMapperItemMode");
    }
    ~MapperGridTestLibrary() override
    {
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "MapperGridTests"; }
};

/** The set-up plugin, then the grid classes when the plugin has none. */
inline void ensureMapperClasses()
{
    setupTestSupport::ensureSetupLibrary();
    if (qel::classOf<vimor::MapperPoint>() != nullptr)
        return;
    auto& top = qel::getTopLevelLibrary();
    auto* library = new MapperGridTestLibrary();
    top.addChildLibrary (library);
    library->initialize();
}

class MapperSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureMapperClasses(); }
};

using Cells = std::vector<std::vector<int>>;

/** A grid of points (input = output unless outputs are given) and cells (3 or 4 corners). */
inline std::unique_ptr<vimor::MapperGrid> makeGrid (const std::vector<glm::vec2>& inputs, const Cells& cells = {}, const std::vector<glm::vec2>& outputs = {})
{
    auto grid = std::make_unique<vimor::MapperGrid>();
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        auto* point = new vimor::MapperPoint (inputs[i]);
        if (i < outputs.size())
            point->output.setVector (outputs[i], false);
        grid->points.append (point, false);
    }
    for (const auto& c : cells)
        if (c.size() == 4)
            grid->shapes.append (new vimor::QuadMapperShape (c[0], c[1], c[2], c[3]), false);
        else
            grid->shapes.append (new vimor::TriangleMapperShape (c[0], c[1], c[2]), false);
    return grid;
}

/** The corners of every cell, in order. */
inline Cells cellsOf (const vimor::MapperGrid& grid)
{
    Cells cells;
    for (int i = 0; i < grid.shapes.size(); ++i)
        cells.push_back (grid.shapes[i]->getCorners());
    return cells;
}

} // namespace mappertest

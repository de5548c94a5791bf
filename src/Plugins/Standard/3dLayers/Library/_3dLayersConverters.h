// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PointedObjectConverter.h"

namespace qel
{
class Trigger;
}

namespace graphics
{
class Matrix4d;
}

namespace vimor
{
class NodeGenerator;

// The converters between 3D element kinds that the 3D layer plugin registers.

/** A generator becomes a node holding it, drawn by the first accepting material of the nearest
    material bank, else by a default renderer (added to that bank when there is one). */
class NodeGeneratorToNode : public PointedObjectConverter
{
    QEL_OBJECT (NodeGeneratorToNode, qel::ObjectConverter)

public:
    /** The new node; the generator moves into it. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A generator becomes a composition document holding one node ("Default Surface") and one camera. */
class NodeGeneratorToDocument : public PointedObjectConverter
{
    QEL_OBJECT (NodeGeneratorToDocument, qel::ObjectConverter)

public:
    /** The new document, named after the generator's label; null without a document class. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A generator becomes an owned mesh holding a snapshot of its generated vertices. */
class NodeGeneratorToOwnedNodeGenerator : public PointedObjectConverter
{
    QEL_OBJECT (NodeGeneratorToOwnedNodeGenerator, qel::ObjectConverter)

public:
    /** The new owned generator; the source keeps its generator. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A 3D group becomes a composition document: dissolved into it when its placement is exactly the
    identity and it has no fields, 3D modifiers or effects, else copied whole as one renderable. */
class Group3dToDocument : public PointedObjectConverter
{
    QEL_OBJECT (Group3dToDocument, qel::ObjectConverter)

public:
    /** The new document, named after the group's friendly name. */
    qel::Object* convertPointed (qel::ExecutionContext& context, qel::ObjectOwnedPointer& source) const override;
};

/** A trigger's count becomes a camera trigger's. */
class TriggerToMakeCurrentCameraTrigger : public qel::Converter<qel::Trigger, qel::Trigger>
{
    QEL_OBJECT (TriggerToMakeCurrentCameraTrigger, qel::ObjectConverter)

public:
    /** Copies the count (notified when it differs); always succeeds. */
    bool convertTyped (qel::ExecutionContext& context, const qel::Trigger& source, qel::Trigger& target) const override;
};

/** A placement pointer becomes its matrix, or the identity when empty. */
class Placement3dOwnedPointerToMatrix4d : public qel::Converter<qel::ObjectOwnedPointer, graphics::Matrix4d>
{
    QEL_OBJECT (Placement3dOwnedPointerToMatrix4d, qel::ObjectConverter)

public:
    /** Sets the matrix; always succeeds. */
    bool convertTyped (qel::ExecutionContext& context, const qel::ObjectOwnedPointer& source, graphics::Matrix4d& target) const override;
};

/** The main geometry type of a generator: its class attribute mainGeometryType, triangles when
    absent. */
int getMainGeometryType (NodeGenerator& generator);

} // namespace vimor

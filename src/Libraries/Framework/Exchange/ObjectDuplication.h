// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{

class ExecutionContext;
class Object;
class UidRemapper;

/** Duplicates an object through its State: saves it, copies the State with the remapper (new
    identifiers, references between copied objects following them) and creates the copy under
    parent. Null, with the problem on the context, when the class does not resolve.

    @code
    qel::UidRemapper remapper (random.nextUInt64());
    qel::Object* copy = qel::duplicateObject (remapper, context, layer, &layers);
    @endcode
*/
Object* duplicateObject (UidRemapper& remapper, ExecutionContext& context, const Object& object, Object* parent);

} // namespace qel

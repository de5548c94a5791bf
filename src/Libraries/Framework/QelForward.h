// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Forward declarations of the framework's central types, for headers that only name them.
#pragma once

namespace qel
{
class Object;
class Class;
class ClassExpression;
class ClassRegistry;
class ClassGenerator;
class AutoDeclaredSingletons;
class Library;
class TopLevelLibrary;
class StateMapHost;
class VariableSignature;
class View;
class VariableDependenciesDeclarator;
class ObjectPredicate;
class ObjectWeakPointerBase;
class ObjectSpace;
class State;
class ObjectExporter;
class ObjectImporter;
class ExecutionContext;
class DeclarationContext;
} // namespace qel

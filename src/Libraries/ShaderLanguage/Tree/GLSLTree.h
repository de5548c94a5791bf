// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

// Every node class of the GLSL syntax tree, with the tokens they hold.
#include "Libraries/ShaderLanguage/Lexer/Token.h"
#include "Libraries/ShaderLanguage/Tree/GLSLDeclarationNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLExpressionNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLStatementNodes.h"
#include "Libraries/ShaderLanguage/Tree/GLSLTypeNodes.h"

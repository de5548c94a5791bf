// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include <gtest/gtest.h>
#include <ceres/ceres.h>

#include <cmath>

namespace ceresTest
{
// Residual of y = exp (m x + c) at one sample.
struct ExponentialResidual
{
    double x, y;
    template <typename T>
    bool operator() (const T* m, const T* c, T* residual) const
    {
        residual[0] = T (y) - exp (m[0] * T (x) + c[0]);
        return true;
    }
};

TEST (Ceres, TwoParameterFitConvergesToKnownAnswer)
{
    const double trueM = 0.3, trueC = 0.1;
    double m = 0.0, c = 0.0;
    ceres::Problem problem;
    for (int i = 0; i < 40; ++i)
    {
        const double x = i * 0.1;
        problem.AddResidualBlock (new ceres::AutoDiffCostFunction<ExponentialResidual, 1, 1, 1> (
                                      new ExponentialResidual { x, std::exp (trueM * x + trueC) }),
                                  nullptr, &m, &c);
    }
    ceres::Solver::Options options;
    options.linear_solver_type = ceres::DENSE_QR;
    ceres::Solver::Summary summary;
    ceres::Solve (options, &problem, &summary);

    EXPECT_TRUE (summary.IsSolutionUsable()) << summary.BriefReport();
    EXPECT_NEAR (m, trueM, 1e-6);
    EXPECT_NEAR (c, trueC, 1e-6);
}
} // namespace ceresTest

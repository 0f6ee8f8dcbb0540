/*
 * Checks how chooseViewpoint turns a typed choice into an index among a file's Viewpoint labels.
 * An exact label match comes first, then a plain number counted from 1; a choice that fits neither
 * gives -1 and a message that lists the labels there are.
 */
#include "ViewpointChoice.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ChoiceCase : e2e::NamedRow {
    std::vector<std::string> labels;
    std::string choice;
    // Counts from 0 while the typed number counts from 1, so "3" gives 2. In this table -1 goes
    // with a problem text, and an index found with an empty one.
    int index;
    std::string problem;
};

const std::vector<std::string> three = {"Front", "Viewpoint 2", "Right side"};
// The end of the message for the labels in three: each quoted, in the order given.
const std::string known = "; its Viewpoints: \"Front\", \"Viewpoint 2\", \"Right side\"";

const ChoiceCase choiceCases[] = {
    {"description", three, "Right side", 2, ""},
    {"label_of_one_without_description", three, "Viewpoint 2", 1, ""},
    {"first_by_number", three, "1", 0, ""},
    {"last_by_number", three, "3", 2, ""},
    // What the file calls a Viewpoint wins over its place.
    {"description_that_is_a_number", {"Front", "1"}, "1", 1, ""},
    {"first_of_two_alike", {"Top", "Top"}, "Top", 0, ""},
    {"unknown_description", three, "Top", -1, "has no Viewpoint \"Top\"" + known},
    {"past_the_last", three, "4", -1, "has no Viewpoint \"4\"" + known},
    {"zero", three, "0", -1, "has no Viewpoint \"0\"" + known},
    {"number_with_a_sign", three, "+2", -1, "has no Viewpoint \"+2\"" + known},
    {"case_matters", three, "front", -1, "has no Viewpoint \"front\"" + known},
    {"none_at_all", {}, "1", -1, "has no Viewpoint \"1\": it has no Viewpoints the viewer looks from"},
};

class SceneViewerViewpointChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(SceneViewerViewpointChoice, FindsTheViewpointByDescriptionThenByNumber)
{
    const ChoiceCase& row = GetParam();
    const ViewpointChoice chosen = chooseViewpoint(row.labels, row.choice);
    EXPECT_EQ(chosen.index, row.index);
    EXPECT_EQ(chosen.problem, row.problem);
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerViewpointChoice, testing::ValuesIn(choiceCases), e2e::RowName());

} // namespace

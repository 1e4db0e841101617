// Printing the records of the current archive through a mask of fields, headings and spacing.
#pragma once

void StampaArchivio();

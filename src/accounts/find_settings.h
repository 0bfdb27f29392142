#pragma once

struct DetailsPage;

// "Find settings": discovers the XML-RPC endpoint of the blog whose web
// address is in "Address" and puts it into "Address", "Portnumber" and
// "RPC Path ", then tells the user what was found or why nothing was.
void findSettings(const DetailsPage& page);
